#include "support/diagnostics.h"

#include <gtest/gtest.h>

#include <csignal>

#include "driver/context.h"
#include "support/signals.h"
#include "support/xmalloc.h"

namespace tern {
namespace {

TEST(Diagnostics, ProgramnameIsLastComponent) {
  struct row {
    const char* argv0;
    const char* expected;
  } rows[] = {
      {"avr-tern", "avr-tern"},
      {"/usr/local/bin/avr-tern", "avr-tern"},
      {"C:\\bin\\avr-tern.exe", "avr-tern.exe"},
      {"dir/", ""},
  };
  for (const row& r : rows)
    EXPECT_STREQ(r.expected, compute_programname(r.argv0)) << r.argv0;
}

TEST(Diagnostics, ErrorAndFatalFormat) {
  driver_context ctx;
  ctx.diag.programname = "avr-tern";
  testing::internal::CaptureStderr();
  error(ctx, "warning: %s", "x");
  EXPECT_EQ("avr-tern: warning: x\n", testing::internal::GetCapturedStderr());
  EXPECT_EQ(0, ctx.diag.error_count);
  EXPECT_EXIT(fatal(ctx, "no input files"), testing::ExitedWithCode(1),
              "^avr-tern: no input files\n$");
  EXPECT_EXIT(fancy_abort(ctx, "f.cc", 7, "execute"), testing::ExitedWithCode(1),
              "internal tern abort in execute, at f.cc:7");
}

TEST(Diagnostics, ExitStatus) {
  driver_context ctx;
  EXPECT_EQ(0, exit_status(ctx));
  ctx.diag.error_count = 2;
  ctx.diag.greatest_status = 4;
  EXPECT_EQ(1, exit_status(ctx));
  ctx.diag.pass_exit_codes = 1;
  EXPECT_EQ(4, exit_status(ctx));
}

TEST(Diagnostics, SignalTexts) {
  EXPECT_STREQ("Aborted", strsignal(SIGABRT));
  EXPECT_STREQ("Segmentation fault", strsignal(SIGSEGV));
  EXPECT_STREQ("Interrupt", strsignal(SIGINT));
  EXPECT_STREQ("Killed", strsignal(SIGKILL));
  EXPECT_STREQ("Signal 17", strsignal(17));
  EXPECT_EQ(nullptr, strsignal(-1));
  EXPECT_EQ(nullptr, strsignal(32));
}

TEST(Diagnostics, ErrorTexts) {
  EXPECT_STREQ("No such file or directory", xstrerror(ENOENT));
  EXPECT_STREQ("undocumented error #99999", xstrerror(99999));
}

TEST(Diagnostics, OutOfMemoryReport) {
  xmalloc_set_program_name("avr-tern");
  EXPECT_EXIT(xmalloc_failed(12), testing::ExitedWithCode(1),
              "^\navr-tern: out of memory allocating 12 bytes\n$");
  xmalloc_set_program_name("");
  EXPECT_EXIT(xmalloc_failed(12), testing::ExitedWithCode(1),
              "^\nout of memory allocating 12 bytes\n$");
}

}  // namespace
}  // namespace tern
