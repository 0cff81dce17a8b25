#include "components/common/process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace tern::components {
namespace {

// The line about a child a signal ended: the signal by name and description, and for SIGXFSZ
// what the user can do; nothing for a child that exited, whatever its code.
TEST(SignalEndText, NamesTheSignalAndOnlyASignal) {
  struct row {
    int rc;
    const char* expected;
  } rows[] = {
      {128 + SIGSEGV, "compiling 'x.c' ended by signal SIGSEGV (Segmentation fault)"},
      {128 + SIGKILL, "compiling 'x.c' ended by signal SIGKILL (Killed)"},
      {128 + SIGXFSZ, "compiling 'x.c' ended by signal SIGXFSZ (File size limit exceeded): an "
                      "output file grew beyond the file size limit (ulimit -f)"},
      {0, ""},
      {1, ""},
      {128, ""},
      {255, ""},
  };
  for (const row& r : rows)
    EXPECT_EQ(r.expected, signal_end_text(r.rc, "compiling 'x.c'")) << r.rc;
}

// A signal ends a child that run_child starts, in a forked copy or as a program, and run_tool
// reports it; the status says which signal it was.
TEST(RunChild, ReportsTheSignalThatEndedAProgram) {
  std::string why;
  EXPECT_EQ(128 + SIGTERM, run_child({"sh", "-c", "kill -TERM $$"}, {}, why));
  EXPECT_EQ(3, run_child({"sh", "-c", "exit 3"}, {}, why));
  std::string err;
  child_io io;
  io.stderr_text = &err;
  testing::internal::CaptureStderr();
  EXPECT_EQ(128 + SIGABRT, run_tool({"sh", "-c", "kill -ABRT $$"}, io, "compiling 'y.c'"));
  EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find(
                                   "error: compiling 'y.c' ended by signal SIGABRT (Aborted)"));
}

}  // namespace
}  // namespace tern::components
