// The command line: answers given during the scan, fatal and plain errors, pass-through
// options, re-execution, and arguments of unusual number, length and content.
#include <sys/resource.h>

#include <string>
#include <vector>

#include "support/build_settings.h"
#include "tests/blackbox/harness.h"

namespace blackbox {
namespace {

using strings = std::vector<std::string>;

class CommandLine : public fixture {};

std::string banner() {
  return std::string("Using built-in specs.\nTarget: avr\nConfigured with: ") +
         tern::configuration_arguments +
         "\nThread model: single\ntern version 4.1.2 (Bramble 20070525)\n";
}

// Runs that stop before any component: the exact output, error text and status.
TEST_F(CommandLine, AnswersAndErrorsBeforeAnyComponentRuns) {
  struct row {
    strings args;
    int status;
    std::string out;
    std::string err;
  } rows[] = {
      {{}, 1, "", "avr-tern: no input files\n"},
      {{"-dumpversion"}, 0, "4.1.2\n", ""},
      {{"-dumpmachine"}, 0, "avr\n", ""},
      // Answered when the scan reaches them: what follows has no effect.
      {{"-dumpversion", "-o"}, 0, "4.1.2\n", ""},
      {{"-c", "-dumpmachine", "-V"}, 0, "avr\n", ""},
      {{"-v"}, 0, "", banner()},
      {{"--verb"}, 0, "", banner()},
      {{"--pe"}, 1, "", "avr-tern: ambiguous abbreviation --pe\navr-tern: no input files\n"},
      {{"--"}, 1, "", "avr-tern: incomplete '--' option\navr-tern: no input files\n"},
      {{"--output"},
       1,
       "",
       "avr-tern: missing argument to '--output' option\navr-tern: no input files\n"},
      {{"--ansi=1"},
       1,
       "",
       "avr-tern: extraneous argument to '--ansi' option\navr-tern: no input files\n"},
      {{"-o"}, 1, "", "avr-tern: argument to '-o' is missing\n"},
      {{"-c", "-Tdata"}, 1, "", "avr-tern: argument to '-Tdata' is missing\n"},
      {{"-x"}, 1, "", "avr-tern: argument to '-x' is missing\n"},
      {{"-B"}, 1, "", "avr-tern: argument to '-B' is missing\n"},
      {{"-Xlinker"}, 1, "", "avr-tern: argument to '-Xlinker' is missing\n"},
      {{"-Xpreprocessor"}, 1, "", "avr-tern: argument to '-Xpreprocessor' is missing\n"},
      {{"-Xassembler"}, 1, "", "avr-tern: argument to '-Xassembler' is missing\n"},
      {{"-l"}, 1, "", "avr-tern: argument to '-l' is missing\n"},
      {{"-specs"}, 1, "", "avr-tern: argument to '-specs' is missing\n"},
      {{"-specs="}, 1, "", "avr-tern: argument to '-specs=' is missing\n"},
      {{"-V"}, 1, "", "avr-tern: '-V' option must have argument\n"},
      {{"-c", "-V", "3.4"}, 1, "", "avr-tern: '-V' must come at the start of the command line\n"},
      {{"-c", "-bavr-linux"}, 1, "", "avr-tern: '-b' must come at the start of the command line\n"},
      // Inputs that do not exist are reported with the system's text and counted.
      {{"missing.c"},
       1,
       "",
       "avr-tern: missing.c: No such file or directory\navr-tern: no input files\n"},
      {{""}, 1, "", "avr-tern: : No such file or directory\navr-tern: no input files\n"},
      {{"-x", "c"},
       1,
       "",
       "avr-tern: warning: '-x c' after last input file has no effect\n"
       "avr-tern: no input files\n"},
      // An unrecognized option is reported and leaves the status alone.
      {{"-qux", "-print-multi-directory"}, 0, ".\n", "avr-tern: unrecognized option '-qux'\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.args));
    scratch s;
    run_result result = s.run(r.args);
    EXPECT_TRUE(
        ended_as(s, result, {.status = r.status, .err = r.err, .progs = strings{}, .out = r.out}));
  }
}

// An answer that cannot be written is an error, whether it fills the buffer (-dumpspecs,
// --help) or waits in it until the end (-dumpversion).
TEST_F(CommandLine, AnswerToAFullDeviceFails) {
  const strings requests[] = {
      {"-dumpspecs"},
      {"--help"},
      {"-print-search-dirs"},
      {"-dumpversion"},
      {"-dumpmachine"},
      {"--version"},
      {"-print-multi-lib"},
      {"-print-file-name=libc.a"},
      {"-print-prog-name=as"},
      {"-print-multi-directory"},
      {"-print-multi-os-directory"},
  };
  for (const strings& args : requests) {
    SCOPED_TRACE(join(args));
    scratch s;
    run_result result = s.run(args, {.stdout_file = "/dev/full"});
    EXPECT_TRUE(ended_as(
        s, result,
        {.status = 1, .err = "avr-tern: cannot write standard output: No space left on device\n"}));
  }
}

TEST_F(CommandLine, VersionNamesTheProgramAsInvoked) {
  for (std::string name : {"avr-tern", "other-name"}) {
    SCOPED_TRACE(name);
    scratch s;
    std::string path = (s.root() / "bin" / name).string();
    if (name != "avr-tern")
      fs::copy_file(s.driver(), path);
    run_result r = s.run({"--version"}, {.argv0 = path, .program = path});
    EXPECT_TRUE(ended_as(s, r, {}));
    EXPECT_EQ(name + " (TERN) 4.1.2 (Bramble 20070525)", r.out_lines().at(0));
  }
}

TEST_F(CommandLine, UnrecognizedOptionDoesNotChangeTheOutcome) {
  sc.write("a.c", "int a;\n");
  run_result r = sc.run({"-qux", "-c", "a.c"});
  ASSERT_TRUE(ended_as(
      sc, r, {.err = "avr-tern: unrecognized option '-qux'\n", .progs = strings{"front1", "as"}}));
  for (const component_run& run : sc.log())
    EXPECT_EQ(strings{}, run.words_with_prefix("-qux")) << run.prog;
  EXPECT_TRUE(path_exists(sc.work() / "a.o"));
}

TEST_F(CommandLine, MissingInputIsCountedWhileTheOthersAreCompiled) {
  for (strings extra : {strings{}, strings{"-pass-exit-codes"}}) {
    SCOPED_TRACE(join(extra));
    scratch s;
    s.write("ok.c", "int ok;\n");
    run_result r = s.run(concat(extra, {"missing.c", "ok.c"}));
    // The other input is compiled; nothing is linked after a failure.
    EXPECT_TRUE(ended_as(s, r,
                         {.status = 1,
                          .err = "avr-tern: missing.c: No such file or directory\n",
                          .progs = strings{"front1", "as"}}));
  }
}

// "-Xassembler -v" hands "-v" to the assembler alone: no banner, no "-v" elsewhere.
TEST_F(CommandLine, PassThroughOptionsReachOnlyTheirComponent) {
  struct row {
    strings args;
    strings as_options;  // between the assembler's fixed words and its "-o"
    strings ld_inputs;   // between the library directories and the libraries
  } rows[] = {
      {{"-Xassembler", "-v"}, {"-v"}, {"$1.o"}},
      {{"-Wa,-alh,-L"}, {"-alh", "-L"}, {"$1.o"}},
      // An empty piece gives no word.
      {{"-Wa,a,,b", "-Wa,"}, {"a", "b"}, {"$1.o"}},
      {{"-Wa,x", "-Xassembler", "y,z"}, {"x", "y,z"}, {"$1.o"}},
      {{"-Wa,a b"}, {"a b"}, {"$1.o"}},
      {{"-Wl,-Map,out.map", "-Xlinker", "--gc-sections"},
       {},
       {"-Map", "out.map", "--gc-sections", "$1.o"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.args));
    scratch s;
    s.write("a.c", "int a;\n");
    run_result result = s.run(concat(r.args, {"-mmcu=atmega8", "a.c"}));
    ASSERT_TRUE(ended_as(s, result, {.progs = strings{"front1", "as", "ld"}}));
    std::vector<component_run> runs = s.log();
    for (const std::string& word : runs[0].argv)
      EXPECT_TRUE(word != "-v" && word != "-version" && word != "-alh") << word;
    argv_pattern p(s);
    EXPECT_TRUE(
        p.match(runs[1].argv,
                concat(concat({"%X/as", "--traditional-format", "-mmcu=atmega8"}, r.as_options),
                       {"-o", "$1.o", "$1.s"})));
    EXPECT_TRUE(p.match(runs[2].argv, concat(concat({"%X/ld", "-m", "avr4", "%M/avr4/crtm8.o",
                                                     "-L%M/avr4", "-L%M/avr4"},
                                                    r.ld_inputs),
                                             {"-ltern", "-lc", "-ltern"})));
  }
}

TEST_F(CommandLine, ReexecutionForAnotherVersionOrMachine) {
  struct row {
    strings args;
    std::string program;  // in ROOT/bin
  } rows[] = {
      {{"-V", "3.4.6", "-c", "x.c"}, "avr-tern-3.4.6"},
      {{"-V3.4.6", "-c", "x.c"}, "avr-tern-3.4.6"},
      {{"-bavr-linux", "-c", "x.c"}, "avr-linux-tern-4.1.2"},
      {{"-bavr-linux", "-V", "3.4.6", "-c", "x.c"}, "avr-linux-tern-3.4.6"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.args));
    {
      scratch s;
      run_result result = s.run(r.args);
      EXPECT_TRUE(
          ended_as(s, result,
                   {.status = 1,
                    .err = "avr-tern: couldn't run '" + (s.root() / "bin" / r.program).string() +
                           "': No such file or directory\n"}));
    }
    scratch s;
    s.install_component(r.program, s.root() / "bin");
    run_result result = s.run(r.args, {.env = {{"FAKE_EXIT_" + r.program, "7"}}});
    ASSERT_TRUE(ended_as(s, result, {.status = 7, .progs = strings{r.program}}));
    std::vector<component_run> runs = s.log();
    EXPECT_EQ((strings{(s.root() / "bin" / r.program).string(), "-c", "x.c"}), runs[0].argv);
  }
}

// A word of any length the host can pass, any bytes, and any number of words reach the
// components unchanged.
TEST_F(CommandLine, LongEmptyAndNonUtf8ArgumentsArriveUnchanged) {
  std::string long_define = "-DLONG=" + std::string(100000, 'x');
  std::string odd_define = "-DODD=\xff\xfe\x80 \t\"'$";
  std::string odd_name = "f\xe9\xff.c";
  sc.write(odd_name, "int f;\n");
  run_result r = sc.run({"-c", long_define, odd_define, "-Wa,", odd_name});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as"}}));
  std::vector<component_run> runs = sc.log();
  EXPECT_EQ((strings{long_define, odd_define}), runs[0].words_with_prefix("-D"));
  argv_pattern p(sc);
  EXPECT_TRUE(
      p.match(runs[0].argv, {"%X/front1", "-quiet", "-iprefix", "%M/", long_define, odd_define,
                             odd_name, "-fno-delete-null-pointer-checks", "-quiet", "-dumpbase",
                             odd_name, "-auxbase", "f\xe9\xff", "-o", "$1.s"}));
  EXPECT_TRUE(
      p.match(runs[1].argv, {"%X/as", "--traditional-format", "-o", "f\xe9\xff.o", "$1.s"}));
  EXPECT_EQ("'-c' '" + long_define + "' '-DODD=\xff\xfe\x80 \t\"'\\''$'",
            runs[0].getenv("GATHER_TERN_OPTIONS").value_or(""));
  EXPECT_TRUE(path_exists(sc.work() / "f\xe9\xff.o"));
}

TEST_F(CommandLine, AHundredThousandArguments) {
  // Room for the words on every host: the limit on a program's arguments follows the stack
  // limit, which the driver and its components inherit.
  rlimit saved;
  getrlimit(RLIMIT_STACK, &saved);
  rlimit roomy = saved;
  if (roomy.rlim_max == RLIM_INFINITY || roomy.rlim_max >= (64u << 20))
    roomy.rlim_cur = 64u << 20;
  setrlimit(RLIMIT_STACK, &roomy);
  strings args = {"-c", "a.c"};
  strings expected;
  for (int i = 0; i < 100000; ++i) {
    args.push_back("-Wa,x" + std::to_string(i));
    expected.push_back("x" + std::to_string(i));
  }
  sc.write("a.c", "int a;\n");
  run_result r = sc.run(args);
  ASSERT_TRUE(ended_as(sc, r, {}));
  std::vector<component_run> as = sc.runs_of("as");
  ASSERT_EQ(1u, as.size());
  ASSERT_EQ(100000u + 5, as[0].argv.size());
  EXPECT_EQ(expected, strings(as[0].argv.begin() + 2, as[0].argv.begin() + 2 + 100000));
  EXPECT_EQ("'-c'", sc.runs_of("front1").at(0).getenv("GATHER_TERN_OPTIONS").value_or(""));
  setrlimit(RLIMIT_STACK, &saved);
}

// The switches are exported to every component in one environment variable, which the host
// limits to 128 KiB. A longer list is exported up to the last whole switch that fits, with
// one warning for the run; the components still receive every switch in their arguments.
TEST_F(CommandLine, SwitchExportTooLongForTheHost) {
  const std::string warning_start = "avr-tern: warning: GATHER_TERN_OPTIONS holds only the first ";
  const std::string warning_end =
      " switches: the whole list is longer than the 131072 bytes a program can be given in one "
      "environment variable\n";
  // "GATHER_TERN_OPTIONS='-c' '-DX=...'" with its null is 131072 bytes for 131043 bytes of
  // "DX=...".
  struct row {
    size_t define_length;
    std::string err;
    bool exported;
  } rows[] = {
      {131043, "", true},
      {131044, warning_start + "1 of 2" + warning_end, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.define_length);
    scratch s;
    s.write("a.c", "int a;\n");
    const std::string define = "-DX=" + std::string(r.define_length - 3, 'y');
    run_result result = s.run({"-c", define, "a.c"});
    ASSERT_TRUE(ended_as(s, result, {.err = r.err, .progs = strings{"front1", "as"}}));
    std::vector<component_run> runs = s.log();
    EXPECT_EQ(strings{define}, runs[0].words_with_prefix("-D"));
    for (const component_run& run : runs)
      EXPECT_EQ(r.exported ? "'-c' '" + define + "'" : "'-c'",
                run.getenv("GATHER_TERN_OPTIONS").value_or("unset"))
          << run.prog;
  }

  strings args = {"-c", "a.c"};
  std::string whole = "'-c'";
  for (int i = 0; i < 20000; ++i) {
    args.push_back("-DMACRO" + std::to_string(i));
    whole += " '" + args.back() + "'";
  }
  sc.write("a.c", "int a;\n");
  run_result r = sc.run(args);
  ASSERT_TRUE(ended_as(
      sc, r,
      {.err = warning_start + "9440 of 20001" + warning_end, .progs = strings{"front1", "as"}}));
  std::vector<component_run> runs = sc.log();
  EXPECT_EQ(20000u, runs[0].words_with_prefix("-DMACRO").size());
  for (const component_run& run : runs) {
    std::string exported = run.getenv("GATHER_TERN_OPTIONS").value_or("");
    EXPECT_EQ(whole.substr(0, exported.size()), exported) << run.prog;
    // The last switch that fits: the next one would pass the limit.
    EXPECT_EQ("' '-DMACRO9438'", exported.substr(exported.size() - 15)) << run.prog;
    const size_t entry = std::string("GATHER_TERN_OPTIONS=").size() + exported.size() + 1;
    EXPECT_LE(entry, 131072u);
    EXPECT_GT(entry + std::string(" '-DMACRO9439'").size(), 131072u);
  }
}

}  // namespace
}  // namespace blackbox
