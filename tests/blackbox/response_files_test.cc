// Response files: "@FILE" arguments stand for the words of FILE, with quotes, backslashes and
// nested files; an "@" argument that names no readable file stays an ordinary argument.
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/blackbox/harness.h"

namespace blackbox {
namespace {

using strings = std::vector<std::string>;

class ResponseFiles : public fixture {};

// The component runs with the scratch directory and temporary names taken out, for comparing
// the runs of two scratch directories.
std::vector<strings> normalized_runs(const scratch& s) {
  std::vector<strings> out;
  for (const component_run& run : s.log()) {
    strings words = run.argv;
    for (std::string& word : words) {
      if (word.rfind(s.tmp().string(), 0) == 0)
        word = "TEMPORARY";
      for (size_t at; (at = word.find(s.dir().string())) != std::string::npos;)
        word.replace(at, s.dir().string().size(), "SCRATCH");
    }
    words.push_back("GATHER_TERN_OPTIONS=" + run.getenv("GATHER_TERN_OPTIONS").value_or(""));
    out.push_back(words);
  }
  return out;
}

// The command of the report that asked for them, one word per line, runs the components as
// the words given directly do.
TEST_F(ResponseFiles, StandForTheirWords) {
  const strings words = {"-mmcu=atmega328p", "-o", "r.elf", "t.c"};
  scratch direct;
  direct.write("t.c", "int main(void) { return 0; }\n");
  run_result expected = direct.run(words);
  ASSERT_TRUE(ended_as(direct, expected, {.progs = strings{"front1", "as", "ld"}}));

  sc.write("t.c", "int main(void) { return 0; }\n");
  sc.write("a.rsp", "-mmcu=atmega328p\n-o\nr.elf\nt.c\n");
  run_result r = sc.run({"@a.rsp"});
  ASSERT_TRUE(ended_as(sc, r, {}));
  EXPECT_EQ(normalized_runs(direct), normalized_runs(sc));
  EXPECT_TRUE(path_exists(sc.work() / "r.elf"));
}

TEST_F(ResponseFiles, QuotesAndBackslashes) {
  sc.write("my file.c", "int f;\n");
  sc.write("q.rsp", "-c \"my file.c\"\n"
                    "-DA=\"x y\" '-DB=it\\'s' -DC=back\\\\slash\\ and\\ blank\n"
                    "'-DD=\"double\"' -DE=''\n");
  run_result r = sc.run({"@q.rsp"});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as"}}));
  std::vector<component_run> runs = sc.log();
  EXPECT_EQ((strings{"-DA=x y", "-DB=it's", "-DC=back\\slash and blank", "-DD=\"double\"", "-DE="}),
            runs[0].words_with_prefix("-D"));
  EXPECT_EQ(runs[1].output_arg(), "my file.o");
  EXPECT_TRUE(path_exists(sc.work() / "my file.o"));
}

// Files inside files, and the words in the order they come, around other arguments.
TEST_F(ResponseFiles, NestedFilesKeepTheOrder) {
  sc.write("x.c", "int x;\n");
  sc.write("sub/inner.rsp", "-DINNER x.c\n");
  sc.write("outer.rsp", "-DOUTER1 @sub/inner.rsp -DOUTER2\n");
  run_result r = sc.run({"-c", "-DFIRST", "@outer.rsp", "-DLAST"});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as"}}));
  std::vector<component_run> runs = sc.log();
  EXPECT_EQ((strings{"-DFIRST", "-DOUTER1", "-DINNER", "-DOUTER2", "-DLAST"}),
            runs[0].words_with_prefix("-D"));
  EXPECT_EQ("'-c' '-DFIRST' '-DOUTER1' '-DINNER' '-DOUTER2' '-DLAST'",
            runs[0].getenv("GATHER_TERN_OPTIONS").value_or(""));
}

// An "@" argument that names no file it can read (missing, a directory) is an ordinary
// argument: as an input it is reported by its name, as an option's value it is the value.
// A file that cannot be read through, that is not a regular file (a device, a FIFO), that is
// larger than any command line, or that includes itself, ends the run.
TEST_F(ResponseFiles, MissingUnreadableAndSelfIncludingFiles) {
  struct row {
    std::string name;
    strings args;
    int status;
    std::string err;
    strings progs;
  } rows[] = {
      {"missing",
       {"@missing.rsp"},
       1,
       "avr-tern: @missing.rsp: No such file or directory\navr-tern: no input files\n",
       {}},
      {"missing inside a file",
       {"-c", "@outer.rsp"},
       1,
       "avr-tern: @gone.rsp: No such file or directory\n",
       {"front1", "as"}},
      {"a directory",
       {"-c", "@sub", "ok.c"},
       1,
       "avr-tern: @sub: No such file or directory\n",
       {"front1", "as"}},
      {"the value of -o", {"-o", "@out.elf", "ok.c"}, 0, "", {"front1", "as", "ld"}},
      {"includes itself",
       {"-c", "@loop.rsp", "ok.c"},
       1,
       "avr-tern: @loop.rsp: response file includes itself\n",
       {}},
      {"includes itself through another",
       {"-c", "@loop1.rsp"},
       1,
       "avr-tern: @./loop1.rsp: response file includes itself\n",
       {}},
      {"a read error",
       {"-c", "@/proc/self/mem"},
       1,
       "avr-tern: @/proc/self/mem: Input/output error\n",
       {}},
      {"a device",
       {"-c", "@/dev/zero", "ok.c"},
       1,
       "avr-tern: @/dev/zero: response file is not a regular file\n",
       {}},
      {"a FIFO",
       {"-c", "@fifo", "ok.c"},
       1,
       "avr-tern: @fifo: response file is not a regular file\n",
       {}},
      {"larger than a command line",
       {"-c", "@large.rsp", "ok.c"},
       1,
       "avr-tern: @large.rsp: response file is larger than 64 MiB\n",
       {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    s.write("ok.c", "int ok;\n");
    s.write("outer.rsp", "@gone.rsp ok.c");
    s.write("sub/x", "");
    s.write("loop.rsp", "-DX @loop.rsp");
    s.write("loop1.rsp", "@loop2.rsp");
    s.write("loop2.rsp", "@./loop1.rsp");
    s.write("large.rsp", "");
    fs::resize_file(s.work() / "large.rsp", (64u << 20) + 1);
    mkfifo((s.work() / "fifo").c_str(), 0600);
    run_result result = s.run(r.args);
    EXPECT_TRUE(ended_as(s, result, {.status = r.status, .err = r.err, .progs = r.progs}));
  }
}

// A response file that needs more memory than the run may have ends the run with the driver's
// one out-of-memory report and status 1, never with an uncaught exception and an abort. Not
// under the sanitizers, whose shadow memory no address-space limit leaves room for.
TEST_F(ResponseFiles, MoreThanTheMemoryAllows) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
  GTEST_SKIP() << "an address-space limit leaves the sanitizers no room";
#endif
#endif
  std::string words;
  for (int i = 0; i < 4000000; ++i)
    words += "-DX ";
  sc.write("big.rsp", words);
  run_options options;
  options.program = "/bin/sh";
  options.argv0 = "sh";
  run_result r = sc.run(
      {"-c", "ulimit -v 300000 && exec \"$0\" \"$@\"", sc.driver().string(), "-c", "@big.rsp"},
      options);
  EXPECT_TRUE(r.exited) << r.term_signal;
  EXPECT_EQ(1, r.exit_code);
  EXPECT_TRUE(full_match(r.err, "\navr-tern: out of memory allocating [0-9]+ bytes\n")) << r.err;
  EXPECT_TRUE(sc.log().empty());
}

// A file named "@lit.c" is an input when "lit.c" does not exist, and always as "./@lit.c";
// when "lit.c" exists, "@lit.c" stands for the words of lit.c.
TEST_F(ResponseFiles, AnInputWhoseNameBeginsWithAnAt) {
  sc.write("@lit.c", "int lit;\n");
  for (const char* name : {"@lit.c", "./@lit.c"}) {
    SCOPED_TRACE(name);
    fs::remove(sc.log_path());
    run_result r = sc.run({"-c", name});
    ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as"}}));
    EXPECT_TRUE(path_exists(sc.work() / "@lit.o"));
  }
  sc.write("lit.c", "-DFROM_LIT_C ./@lit.c\n");
  fs::remove(sc.log_path());
  run_result r = sc.run({"-c", "@lit.c"});
  ASSERT_TRUE(ended_as(sc, r, {}));
  std::vector<component_run> front1 = sc.runs_of("front1");
  ASSERT_EQ(1u, front1.size());
  EXPECT_EQ(strings{"-DFROM_LIT_C"}, front1[0].words_with_prefix("-D"));
}

// A link whose words are more than the host passes to a program (2 MiB under a stack limit of
// 8 MiB) reaches the linker as one "@FILE" word; the file goes with the run, whether the link
// succeeds or fails.
TEST_F(ResponseFiles, ALinkTooLongForTheHostGetsOne) {
  rlimit saved;
  getrlimit(RLIMIT_STACK, &saved);
  rlimit limited = saved;
  limited.rlim_cur = 8u << 20;
  if (limited.rlim_max != RLIM_INFINITY && limited.rlim_max < limited.rlim_cur)
    limited.rlim_cur = limited.rlim_max;
  setrlimit(RLIMIT_STACK, &limited);
  std::string words;
  for (int i = 0; i < 60000; ++i)
    words += "-Wl,--defsym=a_long_symbol_name_" + std::to_string(i) + "=0\n";
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    scratch s;
    s.write("a.c", "int a;\n");
    s.write("long.rsp", words);
    run_options options;
    if (fails)
      options.env["FAKE_EXIT_ld"] = "1";
    run_result r = s.run({"-o", "a.elf", "a.c", "@long.rsp"}, options);
    ASSERT_TRUE(ended_as(s, r, {.status = fails ? 1 : 0}));
    std::vector<component_run> ld = s.runs_of("ld");
    ASSERT_EQ(1u, ld.size());
    ASSERT_EQ(2u, ld[0].argv.size());
    EXPECT_TRUE(full_match(ld[0].argv[1], "@" + temp_name_regex(s.tmp(), ".rsp"))) << ld[0].argv[1];
  }
  setrlimit(RLIMIT_STACK, &saved);
}

}  // namespace
}  // namespace blackbox
