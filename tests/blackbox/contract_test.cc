// What every component receives: its environment, its standard streams, its working
// directory, the switch export, the help options, and the echo of its command line.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/build_settings.h"
#include "tests/blackbox/harness.h"

namespace blackbox {
namespace {

using strings = std::vector<std::string>;

// The tests run the driver in a scratch directory, then compare what the components logged, or
// what the driver printed, with exact expectations. Where runs are indexed by position, ended_as
// has first established which components ran and in what order. A test that loops over cases
// builds a new scratch for each, so that the log and files of one case cannot satisfy or upset the
// next; the others use the fixture's sc.
class ComponentContract : public fixture {};

// Drops the values and the order, so two environments compare equal exactly when they hold the
// same variable names.
std::set<std::string> env_names(const component_run& run) {
  std::set<std::string> names;
  for (const auto& [name, value] : run.env)
    names.insert(name);
  return names;
}

// The exact text that precedes the echoed commands. It must stay five lines long:
// DryRunQuotesAndRunsNothing splits the output by that count.
std::string banner() {
  return std::string("Using built-in specs.\nTarget: avr\nConfigured with: ") +
         tern::configuration_arguments +
         "\nThread model: single\ntern version 4.1.2 (Bramble 20070525)\n";
}

// The words of a line echoed under "-###": each is a blank and a double-quoted word in which
// '"', '\' and '$' carry a backslash. nullopt when the line has another form.
std::optional<strings> quoted_words(const std::string& line) {
  // Traced on the line ' "a\$b" |': the word opens at 0, the backslash at 3 makes 4 a literal '$',
  // the closing quote is at 6, and the rest from 7 is " |", so the result is the one word a$b. An
  // empty line gives an empty list, not nullopt.
  strings words;
  size_t i = 0;
  while (i < line.size()) {
    // A pipeline mark is accepted only as the whole rest of the line, so " |" followed by more
    // words is rejected. A single trailing blank lands here too and gives nullopt.
    if (line.compare(i, 2, " \"") != 0)
      return line.substr(i) == " |" ? std::optional<strings>(words) : std::nullopt;
    i += 2;
    std::string word;
    // Ends at an unescaped closing quote; running off the line first means the word was never
    // closed.
    for (;; ++i) {
      if (i >= line.size())
        return std::nullopt;
      if (line[i] == '"')
        break;
      // A backslash before any other character is refused rather than kept, so a driver that
      // escapes too much fails the test as well. The bound is checked first because the backslash
      // may be the last character.
      if (line[i] == '\\') {
        if (i + 1 >= line.size() || std::string("\"\\$").find(line[i + 1]) == std::string::npos)
          return std::nullopt;
        ++i;
      }
      word += line[i];
    }
    // Steps over the closing quote, so that the next round starts at the blank before the next
    // word.
    ++i;
    words.push_back(word);
  }
  return words;
}

TEST_F(ComponentContract, EnvironmentOfEachComponent) {
  sc.write("blink.c", "int main(void) { for (;;); }\n");
  run_result r = sc.run({"-mmcu=atmega8", "-Os", "-o", "blink.elf", "blink.c"});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as", "ld"}}));
  std::vector<component_run> runs = sc.log();
  // The comparison below is for equality, so a variable that leaks into a component fails the test
  // just as a missing one does.
  const std::set<std::string> names = {"FAKE_LOG", "GATHER_TERN",      "GATHER_TERN_OPTIONS",
                                       "PATH",     "TERN_EXEC_PREFIX", "TMPDIR"};
  std::set<std::string> link_names = names;
  link_names.insert({"COMPILER_PATH", "LIBRARY_PATH"});
  for (const component_run& run : runs) {
    SCOPED_TRACE(run.prog);
    EXPECT_EQ(run.prog == "ld" ? link_names : names, env_names(run));
    EXPECT_EQ(sc.driver().string(), run.getenv("GATHER_TERN"));
    // The input blink.c is not part of the export, and a switch with a separate argument gives two
    // quoted words.
    EXPECT_EQ("'-mmcu=atmega8' '-Os' '-o' 'blink.elf'", run.getenv("GATHER_TERN_OPTIONS"));
    EXPECT_EQ(sc.seen_root(), run.getenv("TERN_EXEC_PREFIX"));
    EXPECT_EQ(sc.tmp().string(), run.getenv("TMPDIR"));
    EXPECT_EQ(sc.work().string(), run.cwd);
    // No -pipe and no input data are given here, so no stream is a pipe and standard input is a
    // character device; with stdin_data it is a regular file, as StandardInputAsAnInput expects.
    EXPECT_EQ("chr", run.stdin_kind);
    EXPECT_EQ("reg", run.stdout_kind);
    EXPECT_EQ("reg", run.stderr_kind);
  }
  EXPECT_EQ(join(program_dirs(sc), ":"), runs[2].getenv("COMPILER_PATH"));
  EXPECT_EQ(join(library_dirs(sc), ":"), runs[2].getenv("LIBRARY_PATH"));
}

// The linker inherits the search lists the driver used, -B and COMPILER_PATH directories in
// their place; the commands before it see the user's own variables unchanged. A cross
// driver takes no library directories from LIBRARY_PATH.
TEST_F(ComponentContract, ExportedSearchPaths) {
  // This test creates neither directory; the lists are still expected to name them.
  const std::string bdir = (sc.dir() / "bdir").string();
  const std::string extra = (sc.dir() / "extra").string();
  sc.write("x.c", "int x;\n");
  run_result r = sc.run({"-B", bdir, "-o", "x.elf", "x.c"},
                        {.env = {{"COMPILER_PATH", extra}, {"LIBRARY_PATH", "/user/lib"}}});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as", "ld"}}));
  std::vector<component_run> runs = sc.log();
  // The first two runs are the compiler and the assembler; they see the bare value from the user,
  // without the -B directory.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(extra, runs[i].getenv("COMPILER_PATH"));
    EXPECT_EQ("/user/lib", runs[i].getenv("LIBRARY_PATH"));
  }
  strings programs = program_dirs(sc);
  // This insertion has to come before the next one, because position 2 is counted in the
  // installation's own list. The result is the two bdir entries, the first two installation
  // entries, the two extra entries, then the rest. Each directory contributes its avr/4.1.2/
  // subdirectory ahead of itself.
  programs.insert(programs.begin() + 2, {extra + "/avr/4.1.2/", extra + "/"});
  programs.insert(programs.begin(), {bdir + "/avr/4.1.2/", bdir + "/"});
  EXPECT_EQ(join(programs, ":"), runs[2].getenv("COMPILER_PATH"));
  strings libraries = library_dirs(sc);
  libraries.insert(libraries.begin(), {bdir + "/avr/4.1.2/", bdir + "/"});
  EXPECT_EQ(join(libraries, ":"), runs[2].getenv("LIBRARY_PATH"));
}

// GATHER_TERN is the driver's argv[0] exactly as it was invoked; the installation is found
// from it however it was written.
TEST_F(ComponentContract, GatherTernIsTheInvocationName) {
  struct row {
    std::string argv0;
    bool on_path;
  } rows[] = {
      {"avr-tern", true}, {"../root/bin/avr-tern", false}, {"", false},  // the full path
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.argv0);
    scratch s;
    s.write("x.c", "int x;\n");
    run_options options;
    // The full path depends on the scratch directory, which does not exist when the table is
    // built, so an empty argv0 marks that row.
    std::string argv0 = r.argv0.empty() ? s.driver().string() : r.argv0;
    options.argv0 = argv0;
    // This test puts no driver in the first PATH entry, so the lookup has to go on to the second.
    if (r.on_path)
      options.env["PATH"] = (s.dir() / "empty-path").string() + ":" + (s.root() / "bin").string();
    run_result result = s.run({"-c", "x.c"}, options);
    ASSERT_TRUE(ended_as(s, result, {.progs = strings{"front1", "as"}}));
    std::vector<component_run> runs = s.log();
    argv_pattern p(s);
    for (const component_run& run : runs) {
      EXPECT_EQ(argv0, run.getenv("GATHER_TERN"));
      // Unlike GATHER_TERN, the prefix and the component's own argv[0] must not vary with the way
      // the driver was named.
      EXPECT_EQ(s.seen_root(), run.getenv("TERN_EXEC_PREFIX"));
      EXPECT_EQ(p.expand("%X/" + run.prog), run.argv[0]);
    }
  }
}

// A single quote inside a switch closes the quoted word, adds an escaped quote and opens the word
// again: -DX='a' becomes '-DX='\''a'\'''. The export puts a dash before the switch's name, so +e1
// appears as -+e1 and --target-help with three dashes.
TEST_F(ComponentContract, SwitchExport) {
  struct row {
    strings args;
    std::string options;
  } rows[] = {
      {{"-c", "-o", "x.o", "-DX='a'", "-mmcu=atmega8", "q.c"},
       "'-c' '-o' 'x.o' '-DX='\\''a'\\''' '-mmcu=atmega8'"},
      {{"-c", "-Tdata", "0x800100", "-include", "h.h", "q.c"},
       "'-c' '-Tdata' '0x800100' '-include' 'h.h'"},
      // Pass-through options, specs files and temporaries-kept flags are no switches.
      {{"-Wa,-x", "-Xassembler", "y", "-c", "-specs=empty.specs", "q.c"}, "'-c'"},
      {{"-c", "-save-temps", "-pipe", "q.c"}, "'-c' '-save-temps' '-pipe'"},
      {{"-c", "+e1", "q.c"}, "'-c' '-+e1'"},
      {{"--target-help"}, "'---target-help'"},
      {{"q.c"}, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.args));
    scratch s;
    s.write("q.c", "int q;\n");
    s.write("h.h", "");
    s.write("empty.specs", "");
    run_result result = s.run(r.args);
    // The status is left open, since these rows are about the export and not about whether the
    // compilation succeeds.
    EXPECT_TRUE(result.exited) << testing::PrintToString(result);
    std::vector<component_run> runs = s.log();
    // With an empty log the loop below would check nothing and the row would pass.
    ASSERT_FALSE(runs.empty());
    for (const component_run& run : runs)
      EXPECT_EQ(r.options, run.getenv("GATHER_TERN_OPTIONS")) << run.prog;
  }
}

// Each command sees the switches as they stood when it started: a switch that a spec removes
// while building the assembler's command is gone for the assembler but not for the compiler.
TEST_F(ComponentContract, SwitchExportFollowsSuppression) {
  sc.write("q.c", "int q;\n");
  sc.write("drop.specs", "*asm_final:\n%<Os\n");
  run_result r = sc.run({"-Os", "-c", "-specs=drop.specs", "q.c"});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as"}}));
  std::vector<component_run> runs = sc.log();
  EXPECT_EQ("'-Os' '-c'", runs[0].getenv("GATHER_TERN_OPTIONS"));
  // The leading blank is expected: removing '-Os' takes away the word but leaves the separator
  // that stood before '-c'.
  EXPECT_EQ(" '-c'", runs[1].getenv("GATHER_TERN_OPTIONS"));
}

// "-" is standard input: the driver's own standard input reaches the component.
TEST_F(ComponentContract, StandardInputAsAnInput) {
  // Two lines, so that the byte count (26) covers the whole input while the head is compared with
  // the first line alone.
  const std::string source = "int from_stdin;\nint more;\n";
  run_result r = sc.run({"-E", "-"}, {.stdin_data = source});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1"}}));
  std::vector<component_run> runs = sc.log();
  argv_pattern p(sc);
  EXPECT_TRUE(p.match(runs[0].argv, {"%X/front1", "-E", "-quiet", "-iprefix", "%M/", "-",
                                     "-fno-delete-null-pointer-checks"}));
  EXPECT_EQ("reg", runs[0].stdin_kind);
  EXPECT_EQ(source.size(), runs[0].stdin_bytes.value_or(0));
  EXPECT_EQ("int from_stdin;", runs[0].stdin_head);

  // A second scratch, because the expectation that no component ran would otherwise meet the log
  // of the run above. Without -E or -x the name "-" has no suffix to tell the language.
  scratch s;
  r = s.run({"-c", "-"}, {.stdin_data = source});
  EXPECT_TRUE(ended_as(s, r,
                       {.status = 1,
                        .err = "avr-tern: -E or -x required when input is from standard input\n",
                        .progs = strings{}}));
}

// A component's own diagnostics reach the user directly.
TEST_F(ComponentContract, ComponentWritesTheDriversStandardError) {
  sc.write("x.c", "int x;\n");
  run_result r = sc.run({"-c", "x.c"},
                        {.env = {{"FAKE_STDERR_as", "x.s:1: bad line"}, {"FAKE_EXIT_as", "1"}}});
  // The expected text is the assembler's line and nothing more, so the driver may not add a
  // message of its own when a component exits with 1.
  EXPECT_TRUE(ended_as(sc, r, {.status = 1, .err = "x.s:1: bad line\n"}));
}

// "--target-help", and "--help" with "-v", compile a dummy input so that every component
// shows its own help.
TEST_F(ComponentContract, HelpOptionsReachEveryComponent) {
  struct row {
    strings args;
    // The help option that the assembler and the linker must receive; the compiler's command
    // differs more between the rows and has its own pattern.
    std::string option;
    strings front1;
  } rows[] = {
      {{"--target-help"},
       "--target-help",
       {"%X/front1", "-quiet", "-iprefix", "%M/", "help-dummy", "-fno-delete-null-pointer-checks",
        "-quiet", "-dumpbase", "help-dummy", "-auxbase", "help-dummy", "--target-help", "-o",
        "$2.s"}},
      {{"--help", "-v"},
       "--help",
       {"%X/front1", "-quiet", "-v", "-iprefix", "%M/", "help-dummy",
        "-fno-delete-null-pointer-checks", "-quiet", "-dumpbase", "help-dummy", "-auxbase",
        "help-dummy", "-version", "--help", "-o", "$2.s"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.args));
    scratch s;
    run_result result = s.run(r.args);
    // The error text is not compared here, since -v also echoes the commands there.
    ASSERT_TRUE(ended_as(s, result, {.err = std::nullopt, .progs = strings{"front1", "as", "ld"}}));
    std::vector<component_run> runs = s.log();
    // One pattern object serves the three commands, which are linked by their temporaries: the
    // compiler's $2.s is the assembler's input, and the assembler's $1.o is the linker's.
    argv_pattern p(s);
    EXPECT_TRUE(p.match(runs[0].argv, r.front1));
    EXPECT_TRUE(
        p.match(runs[1].argv, {"%X/as", "--traditional-format", r.option, "-o", "$1.o", "$2.s"}));
    // Without -mmcu the link uses avr2 and crts8515.o; with -mmcu=atmega8, as in the dry run
    // below, it uses avr4 and crtm8.o.
    EXPECT_TRUE(p.match(runs[2].argv, {"%X/ld", "-m", "avr2", r.option, "%M/crts8515.o", "-L%M",
                                       "-L%L", "-L%M", "$1.o", "-ltern", "-lc", "-ltern"}));
  }
}

TEST_F(ComponentContract, HelpTextWithVerboseRunsTheComponents) {
  run_result r = sc.run({"--help", "-v"});
  ASSERT_TRUE(ended_as(sc, r, {.err = std::nullopt, .progs = strings{"front1", "as", "ld"}}));
  std::vector<component_run> runs = sc.log();
  // With --help an empty line precedes each echoed command, which plain -v does not print.
  std::string echo;
  for (const component_run& run : runs)
    echo += "\n " + join(run.argv) + "\n";
  EXPECT_EQ(banner() + echo, r.err);
  strings out = r.out_lines();
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ("Usage: avr-tern [options] file...", out[0]);
  EXPECT_EQ(std::string::npos, r.out.find("(Use '-v --help' to display"));
  // Taking everything from the last match to the end also proves that nothing follows this
  // paragraph. It has no full stop after the address here, while --help alone prints one.
  EXPECT_EQ("\nFor bug reporting instructions, please see:\n" + std::string(tern::bug_report_url) +
                "\n",
            r.out.substr(r.out.rfind("\nFor bug")));
}

TEST_F(ComponentContract, HelpTextAloneRunsNothing) {
  run_result r = sc.run({"--help"});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{}}));
  strings out = r.out_lines();
  // Guards the indexing below; a shorter output stops the test instead of reading past the end.
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ("Usage: avr-tern [options] file...", out[0]);
  EXPECT_EQ("Options:", out[1]);
  EXPECT_NE(std::string::npos,
            r.out.find("\n  (Use '-v --help' to display command line options of sub-processes)\n"));
  EXPECT_EQ("\nFor bug reporting instructions, please see:\n" + std::string(tern::bug_report_url) +
                ".\n",
            r.out.substr(r.out.rfind("\nFor bug")));
}

// "-v" echoes every command exactly as it runs; a pipeline is one echo with " |" between.
TEST_F(ComponentContract, VerboseEchoesWhatRuns) {
  for (strings extra : {strings{}, strings{"-pipe"}}) {
    SCOPED_TRACE(join(extra));
    scratch s;
    s.write("x.c", "int x;\n");
    run_result r = s.run(concat(extra, {"-v", "-o", "x.elf", "x.c"}));
    ASSERT_TRUE(ended_as(s, r, {.err = std::nullopt, .progs = strings{"front1", "as", "ld"}}));
    std::vector<component_run> runs = s.log();
    // The compiler proper is asked for its own verbose output.
    EXPECT_EQ((strings{"-v", "-version"}), runs[0].words_with_prefix("-v"));
    // Without -pipe the compiler's line ends in a plain newline; with it the line ends in " |" and
    // the assembler follows on the next line. The words are unquoted, unlike those of "-###".
    std::string echo = " " + join(runs[0].argv) + (extra.empty() ? "\n" : " |\n") + " " +
                       join(runs[1].argv) + "\n " + join(runs[2].argv) + "\n";
    EXPECT_EQ(banner() + echo, r.err);
  }
}

// "-###" quotes every word and runs nothing, yet goes through every stage.
TEST_F(ComponentContract, DryRunQuotesAndRunsNothing) {
  sc.write("x.c", "int x;\n");
  // Holds the three characters that need a backslash, and a blank, which needs only the quotes.
  const std::string odd = "-DQ=a\"b$c\\d e";
  run_result r = sc.run({"-###", "-pipe", "-mmcu=atmega8", odd, "-o", "x.elf", "x.c"});
  // The work directory must still hold x.c alone, which shows that neither x.elf nor any other
  // output was made there.
  ASSERT_TRUE(ended_as(sc, r, {.err = std::nullopt, .progs = strings{}, .work = strings{"x.c"}}));
  strings lines = r.err_lines();
  // Five lines of banner, then one each for the compiler, the assembler and the linker.
  ASSERT_EQ(8u, lines.size()) << r.err;
  EXPECT_EQ(banner(), join(strings(lines.begin(), lines.begin() + 5), "\n") + "\n");
  EXPECT_EQ(" |", lines[5].substr(lines[5].size() - 2));
  // Checks the raw escaping, which quoted_words undoes before the patterns below see the word.
  EXPECT_NE(std::string::npos, lines[5].find(" \"-DQ=a\\\"b\\$c\\\\d e\" ")) << lines[5];
  std::optional<strings> front1 = quoted_words(lines[5]);
  std::optional<strings> as = quoted_words(lines[6]);
  std::optional<strings> ld = quoted_words(lines[7]);
  // The three results are dereferenced below, so a line in another form has to stop the test here.
  ASSERT_TRUE(front1 && as && ld) << r.err;
  argv_pattern p(sc);
  // Under -pipe the compiler writes to "-", and the assembler's command accordingly names no input
  // file.
  EXPECT_TRUE(p.match(*front1, {"%X/front1", "-quiet", "-iprefix", "%M/", odd, "x.c",
                                "-fno-delete-null-pointer-checks", "-quiet", "-dumpbase", "x.c",
                                "-mmcu=atmega8", "-auxbase", "x", "-o", "-"}));
  EXPECT_TRUE(p.match(*as, {"%X/as", "--traditional-format", "-mmcu=atmega8", "-o", "$1.o"}));
  EXPECT_TRUE(p.match(*ld, {"%X/ld", "-m", "avr4", "-o", "x.elf", "%M/avr4/crtm8.o", "-L%M/avr4",
                            "-L%M/avr4", "$1.o", "-ltern", "-lc", "-ltern"}));
}

}  // namespace
}  // namespace blackbox
