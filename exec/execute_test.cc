/*
 * Runs execute() on hand-built argument buffers with real child programs and checks its return
 * value, its echo on standard error and the counters in diag. The fixture holds the state objects
 * that env bundles, so a test first sets flags and words and then calls run(), which passes the
 * buffer on. Tests that read the echo start an fd_capture on descriptor 2 just before run(). Where
 * execute() is expected to end the process, the death tests let gtest make the call in a child
 * process and match its exit code and messages.
 */
#include "exec/execute.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <string>

#include "options/options.h"
#include "paths/prefixes.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/test_support.h"
#include "tempfiles/temp_queues.h"

namespace tern {
namespace {

using testing::fd_capture;
using testing::read_file;
using testing::scratch_dir;

class Execute : public ::testing::Test {
protected:
  Execute() { diag.programname = "avr-tern"; }

  // Fills the argument buffer as spec evaluation leaves it.
  void set_words(std::initializer_list<const char*> list) {
    // All words are stored before any pointer is taken: growing the vector moves the strings, and
    // the characters of short ones move with them.
    for (const char* word : list)
      words.push_back(word);
    // The extra slot stays null and is not counted in argbuf_index, so the last command has an end
    // too.
    argbuf.assign(words.size() + 1, nullptr);
    for (size_t i = 0; i < words.size(); i++)
      argbuf[i] = words[i].c_str();
    argbuf_index = static_cast<int>(words.size());
  }

  int run() { return execute(env, argbuf, argbuf_index, in_spec_function); }

  // Puts an executable script named name in dir and dir on the exec prefixes.
  std::string install_program(const scratch_dir& dir, const char* name, const char* body) {
    std::string path = dir.file(name);
    // The temporary stream closes at the end of this statement; a script still open for writing
    // could not be started (ETXTBSY).
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
    add_prefix(paths, build_host, paths.exec_prefixes, (dir.path() + "/").c_str(), nullptr,
               PREFIX_PRIORITY_LAST, 0, 0);
    return path;
  }

  exec_state exec;
  diagnostics_state diag;
  tempfile_state temps;
  path_state paths;
  option_state opts;
  // Built from the members above, so it has to be declared after them.
  exec_env env{exec, diag, temps, paths, opts, build_host};
  std::vector<std::string> words;
  std::vector<const char*> argbuf;
  int argbuf_index = 0;
  int in_spec_function = 0;
};

TEST_F(Execute, ProgramFoundAlongExecPrefixesRunsUnderItsPath) {
  scratch_dir dir;
  std::string path = install_program(dir, "front1", "echo ran > \"$1\"");
  std::string out = dir.file("out");
  opts.verbose_flag = 1;
  set_words({"front1", out.c_str()});
  fd_capture err(2);
  EXPECT_EQ(0, run());
  // The echo shows the path found, not the word front1 as given.
  EXPECT_EQ(" " + path + " " + out + "\n", err.text());
  EXPECT_EQ("ran\n", read_file(out));
}

TEST_F(Execute, FailedMiddleCommandRaisesGreatestStatus) {
  // The last command succeeds, so the 2 is noticed only if every status is examined.
  set_words({"/bin/sh", "-c", "exit 0", "|", "/bin/sh", "-c", "cat > /dev/null; exit 2", "|",
             "/bin/sh", "-c", "cat > /dev/null"});
  EXPECT_EQ(-1, run());
  EXPECT_EQ(2, diag.greatest_status);
  // A whole pipeline counts as one execution, not one per command.
  EXPECT_EQ(1, diag.execution_count);
  // Each "|" now ends the command before it, and the buffer is ended too.
  EXPECT_EQ(nullptr, argbuf[3]);
  // The commands fill slots 0 to 2, 4 to 6 and 8 to 10; slots 3 and 7 held the bars, and 11 lies
  // past the last word.
  EXPECT_EQ(nullptr, argbuf[7]);
  EXPECT_EQ(nullptr, argbuf[11]);
}

TEST_F(Execute, GreatestStatusOnlyGrows) {
  diag.greatest_status = 5;
  set_words({"/bin/sh", "-c", "exit 3"});
  EXPECT_EQ(-1, run());
  EXPECT_EQ(5, diag.greatest_status);
}

TEST_F(Execute, SuccessfulPipelinePassesData) {
  scratch_dir dir;
  std::string out = dir.file("out");
  // The word after a -c script becomes its $0, which hands over the path without quoting it into
  // the script.
  set_words({"/bin/sh", "-c", "echo piped", "|", "/bin/sh", "-c", "cat > \"$0\"", out.c_str()});
  EXPECT_EQ(0, run());
  EXPECT_EQ(1, diag.execution_count);
  // The value is 1, not 0, when no command has failed.
  EXPECT_EQ(1, diag.greatest_status);
  EXPECT_EQ("piped\n", read_file(out));
}

TEST_F(Execute, VerboseEchoesEachCommandOnItsLine) {
  opts.verbose_flag = 1;
  // With this flag the echo begins with an empty line, which the other verbose tests do not
  // expect.
  opts.print_help_list = 1;
  set_words({"/bin/sh", "-c", "exit 0", "|", "/bin/sh", "-c", "cat>/dev/null"});
  fd_capture err(2);
  EXPECT_EQ(0, run());
  EXPECT_EQ("\n /bin/sh -c exit 0 |\n /bin/sh -c cat>/dev/null\n", err.text());
}

TEST_F(Execute, QuotedEchoRunsNothing) {
  opts.verbose_flag = 1;
  opts.verbose_only_flag = 1;
  // Neither program exists, so an attempt to start one could not end in a return value of 0.
  set_words({"no-such-front1", "a\"b$c", "x\\y", "|", "no-such-as", "plain"});
  fd_capture err(2);
  EXPECT_EQ(0, run());
  // Inside the quotes a backslash precedes each quote, dollar sign and backslash, so x\y is shown
  // as x\\y.
  EXPECT_EQ(" \"no-such-front1\" \"a\\\"b\\$c\" \"x\\\\y\" |\n \"no-such-as\" \"plain\"\n",
            err.text());
  EXPECT_EQ(1, diag.execution_count);
}

TEST_F(Execute, TimeReportsEachCommand) {
  opts.report_times = 1;
  const char* busy = "i=0; while [ $i -lt 100000 ]; do i=$((i+1)); done";
  set_words({"/bin/sh", "-c", busy, "|", "/bin/sh", "-c", busy});
  fd_capture err(2);
  EXPECT_EQ(0, run());
  std::string text = err.text();
  // regex_match has to cover the whole text: exactly two lines, one per command.
  EXPECT_TRUE(
      std::regex_match(text, std::regex("(# /bin/sh [0-9]+\\.[0-9]{2} [0-9]+\\.[0-9]{2}\n){2}")))
      << text;
}

using ExecuteDeathTest = Execute;

// gtest runs suites whose names end in DeathTest before the others, which the alias of the fixture
// makes use of.
TEST_F(ExecuteDeathTest, SignalEndsTheDriverWithInternalError) {
  // The shell kills itself, so the signal is in its own status; the limit of 0 prevents a core
  // file.
  set_words({"/bin/sh", "-c", "ulimit -c 0; kill -SEGV $$"});
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
              "^avr-tern: Internal error: Segmentation fault \\(program /bin/sh\\)\n"
              "Please submit a full bug report.\n"
              "See .+ for instructions.\n$");
}

TEST_F(ExecuteDeathTest, InternalErrorNamesTheProgramAsWritten) {
  scratch_dir dir;
  install_program(dir, "front1", "kill -ABRT $$");
  // The first command succeeds, so the message has to pick out the second, and by its word rather
  // than its path in dir.
  set_words({"/bin/true", "|", "front1"});
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
              "avr-tern: Internal error: Aborted \\(program front1\\)\n");
}

TEST_F(ExecuteDeathTest, SignalWithoutDescriptionIsNamedByNumber) {
  // On Linux 36 is a real-time signal, which has no name of its own like SIGSEGV.
  set_words({"/bin/sh", "-c", "kill -36 $$"});
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
              "Internal error: Signal 36 \\(program /bin/sh\\)");
}

TEST_F(ExecuteDeathTest, MissingProgramIsNamed) {
  set_words({"no-such-front1", "-quiet"});
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
              "^avr-tern: cannot execute 'no-such-front1': No such file or directory\n$");
}

TEST_F(ExecuteDeathTest, RefusedInsideSpecFunction) {
  // /bin/true would succeed, so only this flag can cause the abort.
  in_spec_function = 1;
  set_words({"/bin/true"});
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
              "^avr-tern: internal tern abort in execute, at .*execute.cc:[0-9]+\n$");
}

}  // namespace
}  // namespace tern
