#include "support/diagnostics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "support/signals.h"
#include "support/xmalloc.h"

namespace tern {
namespace {

// Says on standard error which clean-up ran, so that a test that ends the process can see it.
class announcing_cleanup : public run_cleanup {
public:
  void before_fatal_exit() override { announce("cleaned up before exit\n"); }
  void after_interrupt(int sig) override {
    announce(sig == SIGTERM ? "cleaned up after SIGTERM\n" : "cleaned up after a signal\n");
  }

private:
  // Uses write because the interrupt handler also gets here, and stdio calls are not allowed in a
  // signal handler.
  static void announce(const char* text) {
    ssize_t written = write(STDERR_FILENO, text, strlen(text));
    (void)written;
  }
};

// Both "/" and "\" separate components, and a path ending in a separator gives an empty name.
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
  diagnostics_state diag;
  diag.programname = "avr-tern";
  testing::internal::CaptureStderr();
  error(diag, "warning: %s", "x");
  EXPECT_EQ("avr-tern: warning: x\n", testing::internal::GetCapturedStderr());
  // error only prints; the count that exit_status reads is left to the callers.
  EXPECT_EQ(0, diag.error_count);
  EXPECT_EXIT(fatal(diag, "no input files"), testing::ExitedWithCode(1),
              "^avr-tern: no input files\n$");
  EXPECT_EXIT(fancy_abort(diag, "f.cc", 7, "execute"), testing::ExitedWithCode(1),
              "internal tern abort in execute, at f.cc:7");
}

// The fatal routes clean up after their message and before the exit; the interrupt handler
// cleans up and then ends the process by the signal itself.
TEST(Diagnostics, EarlyEndsRunTheCleanUp) {
  announcing_cleanup cleanup;
  diagnostics_state diag;
  diag.programname = "avr-tern";
  diag.cleanup = &cleanup;
  EXPECT_EXIT(fatal(diag, "no input files"), testing::ExitedWithCode(1),
              "^avr-tern: no input files\ncleaned up before exit\n$");
  // errno is set inside the statement so that nothing in the test framework can change it before
  // it is read.
  EXPECT_EXIT(
      {
        errno = ENOENT;
        pfatal_with_name(diag, "x.o");
      },
      testing::ExitedWithCode(1),
      "^avr-tern: x.o: No such file or directory\ncleaned up before exit\n$");
  // The handlers are installed in the child only, so the test process keeps its own. Death by
  // SIGTERM, rather than an exit code, shows that the handler restored the default action and
  // raised the signal again.
  EXPECT_EXIT(
      {
        install_interrupt_handlers(cleanup);
        raise(SIGTERM);
      },
      testing::KilledBySignal(SIGTERM), "^cleaned up after SIGTERM\n$");
}

// No errors gives 0. With errors the status is 1, unless pass_exit_codes lets the greatest status
// through, here 4.
TEST(Diagnostics, ExitStatus) {
  diagnostics_state diag;
  EXPECT_EQ(0, exit_status(diag));
  diag.error_count = 2;
  diag.greatest_status = 4;
  EXPECT_EQ(1, exit_status(diag));
  diag.pass_exit_codes = 1;
  EXPECT_EQ(4, exit_status(diag));
}

TEST(Diagnostics, SignalTexts) {
  EXPECT_STREQ("Aborted", strsignal(SIGABRT));
  EXPECT_STREQ("Segmentation fault", strsignal(SIGSEGV));
  EXPECT_STREQ("Interrupt", strsignal(SIGINT));
  EXPECT_STREQ("Killed", strsignal(SIGKILL));
  // A number without a text of its own gets a generic one, while -1 and 32 give null, which
  // callers must check before printing.
  EXPECT_STREQ("Signal 17", strsignal(17));
  EXPECT_EQ(nullptr, strsignal(-1));
  EXPECT_EQ(nullptr, strsignal(32));
}

TEST(Diagnostics, ErrorTexts) {
  EXPECT_STREQ("No such file or directory", xstrerror(ENOENT));
  // An unknown error number still gives printable text, so messages can use the result directly.
  EXPECT_STREQ("undocumented error #99999", xstrerror(99999));
}

TEST(Diagnostics, OutOfMemoryReport) {
  xmalloc_set_program_name("avr-tern");
  EXPECT_EXIT(xmalloc_failed(12), testing::ExitedWithCode(1),
              "^\navr-tern: out of memory allocating 12 bytes\n$");
  // An empty name drops the colon and space as well, but the leading line break stays.
  xmalloc_set_program_name("");
  EXPECT_EXIT(xmalloc_failed(12), testing::ExitedWithCode(1),
              "^\nout of memory allocating 12 bytes\n$");
}

}  // namespace
}  // namespace tern
