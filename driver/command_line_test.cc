// The steps of a run that read the command line, checked by what they leave in the driver's
// records, flags and prefixes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/command_line_for_tests.h"
#include "driver/context.h"
#include "options/gather_options.h"
#include "support/test_support.h"

namespace tern {
namespace {

namespace fs = std::filesystem;

// Runs one scan with a fresh driver and shows its records as texts.
struct scanner {
  // Owns the characters that argv points at. Adding or moving strings after set_args would leave
  // stale pointers in argv, so storage stays unchanged until the checks are done.
  std::vector<std::string> storage;
  std::vector<char*> argv;
  std::string errors;
  driver_context ctx;

  // The messages expected in the tests below start with this name.
  scanner() { ctx.diag.programname = "avr-tern"; }

  // Fills storage completely before a pointer is taken: a growing vector moves its strings, and a
  // short string may keep its characters inside the object that moves. The texts are copied, so
  // the caller's list may go away afterwards.
  void set_args(const std::vector<std::string>& args, const char* argv0 = "avr-tern") {
    storage.assign(1, argv0);
    storage.insert(storage.end(), args.begin(), args.end());
    argv.clear();
    for (std::string& s : storage)
      argv.push_back(s.data());
    // Matches the null that ends main's argv. argc() counts storage and so leaves it out: for
    // {"-c"} argc() is 2 while argv has 3 entries.
    argv.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(storage.size()); }

  // For command lines that read_command_line returns from; those that end the process go through
  // run_to_death. errors is replaced by the whole standard error text of this run.
  void run(const std::vector<std::string>& args) {
    set_args(args);
    ::testing::internal::CaptureStderr();
    testing::read_command_line(ctx, argc(), argv.data());
    errors = ::testing::internal::GetCapturedStderr();
  }
  // The same, in a death test.
  void run_to_death(const std::vector<std::string>& args, const char* argv0 = "avr-tern") {
    set_args(args, argv0);
    // Standard error is not captured here, because EXPECT_EXIT matches its pattern against what
    // the child process writes there.
    testing::read_command_line(ctx, argc(), argv.data());
  }

  // "part1 arg..." with " [validated]" for validated switches.
  std::vector<std::string> switches() const {
    std::vector<std::string> out;
    // The count is kept beside the vector, so the two must agree before the records are worth
    // showing.
    EXPECT_EQ(ctx.opts.switches.size(), static_cast<size_t>(ctx.opts.n_switches));
    for (const switchstr& sw : ctx.opts.switches) {
      std::string s = sw.part1;
      // args is null or an array ended by a null pointer, so both are tested. "-o x.o" shows as "o
      // x.o" with a separate argument, "-ox.o" as the single text "ox.o".
      for (const char** a = sw.args; a && *a; a++)
        s += std::string(" ") + *a;
      if (sw.validated)
        s += " [validated]";
      // Reading only records the switches, so each record must still be undecided and have
      // ordering 0.
      EXPECT_EQ(SWITCH_UNDECIDED, sw.live_cond);
      EXPECT_EQ(0, sw.ordering);
      out.push_back(s);
    }
    return out;
  }
  // "name:language" (empty language for null).
  std::vector<std::string> inputs() const {
    std::vector<std::string> out;
    EXPECT_EQ(ctx.opts.infiles.size(), static_cast<size_t>(ctx.opts.n_infiles));
    for (const infile& f : ctx.opts.infiles)
      out.push_back(std::string(f.name) + ":" + (f.language ? f.language : ""));
    return out;
  }
  // Copies into strings so that EXPECT_EQ compares characters instead of addresses. The list must
  // hold no null pointer, which a string cannot be built from.
  static std::vector<std::string> texts(const std::vector<const char*>& list) {
    return std::vector<std::string>(list.begin(), list.end());
  }
  // Follows the chain from plist, so the result has the order in which the list would be searched
  // from its head.
  static std::vector<std::string> prefixes(const path_prefix& list) {
    std::vector<std::string> out;
    for (const prefix_list* p = list.plist; p; p = p->next)
      out.push_back(p->prefix);
    return out;
  }
};

// Scans run in a scratch directory holding a few input files, with the
// environment variables the scan reads or sets restored afterwards.
struct Scan : ::testing::Test {
  // Members are built before SetUp runs, so these guards see the variables before three of them
  // are unset.
  testing::scoped_env env[4] = {
      testing::scoped_env("TERN_EXEC_PREFIX"), testing::scoped_env("COMPILER_PATH"),
      testing::scoped_env("LIBRARY_PATH"), testing::scoped_env("GATHER_TERN_OPTIONS")};
  fs::path old_cwd = fs::current_path();
  fs::path dir;

  void SetUp() override {
    unsetenv("TERN_EXEC_PREFIX");
    unsetenv("COMPILER_PATH");
    unsetenv("LIBRARY_PATH");
    // mkdtemp writes the final name over the XXXXXX in place. It therefore needs a writable
    // buffer, and dir is taken from tmpl after the call.
    std::string tmpl = (fs::temp_directory_path() / "tern-scan-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
    dir = tmpl;
    // Rows that expect "No such file or directory" rely on names such as missing.c and gone.o
    // being absent from this list.
    for (const char* name : {"a.c", "b.c", "ok.c", "a.o", "b.o", "x.h"})
      std::ofstream(dir / name) << "\n";
    // The rows name their inputs without a directory, so the lookup of "a.c" depends on this
    // working directory.
    fs::current_path(dir);
  }
  void TearDown() override {
    // Leaves the scratch directory before removing it; otherwise the next fixture's
    // fs::current_path() would fail on a directory that no longer exists.
    fs::current_path(old_cwd);
    fs::remove_all(dir);
  }
};

using strings = std::vector<std::string>;

// text as a death-test pattern that matches exactly that text.
std::string regex_quote(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A backslash makes the character literal: "avr-tern-3.4" becomes "avr-tern-3\.4", where a
    // bare dot would accept any character.
    if (strchr(".|*+?()[]{}^$\\", c))
      out += '\\';
    out += c;
  }
  return out;
}

// Shows where each argument ends up: among the switches, among the inputs, or in neither when it
// just sets a flag or a text. An "-x" language holds for the inputs after it until "-x none", and
// warns if no input follows. Linker arguments become inputs of language "*", which keeps their
// place among the object files: "a.o -lm b.o" gives three inputs in that order. "-Wl,-Map,out.map"
// is cut at the commas into two. A help option replaces the inputs by the single "help-dummy" of
// language c.
TEST_F(Scan, Records) {
  struct row {
    strings args;
    // In the form of scanner::switches: the leading dash is gone, so "--param n=1" is expected as
    // "-param n=1".
    strings switches;
    strings inputs;
    // The complete standard error text; an empty string requires that nothing was printed.
    std::string errors;
  } rows[] = {
      {{"-c", "-o", "x.o", "a.c"}, {"c", "o x.o"}, {"a.c:"}, ""},
      {{"-ox.o"}, {"ox.o"}, {}, ""},
      {{"--output=x.elf", "a.c"}, {"o x.elf"}, {"a.c:"}, ""},
      {{"-x", "c", "a.c", "-x", "none", "b.c"}, {}, {"a.c:c", "b.c:"}, ""},
      {{"-xassembler-with-cpp", "a.c", "-"},
       {},
       {"a.c:assembler-with-cpp", "-:assembler-with-cpp"},
       ""},
      {{"a.c", "-x", "c"},
       {},
       {"a.c:"},
       "avr-tern: warning: '-x c' after last input file has no effect\n"},
      {{"-x", "c"}, {}, {}, "avr-tern: warning: '-x c' after last input file has no effect\n"},
      {{"-x", "c", "a.c", "-x", "none"}, {}, {"a.c:c"}, ""},
      {{"-pipe", "-save-temps", "a.c"},
       {"pipe [validated]", "save-temps [validated]"},
       {"a.c:"},
       "avr-tern: warning: -pipe ignored because -save-temps specified\n"},
      {{"-static-libtern", "-shared-libtern", "-Bdir/", "-pipex"},
       {"static-libtern [validated]", "shared-libtern [validated]", "Bdir/ [validated]", "pipex"},
       {},
       ""},
      {{"missing.c", "ok.c"}, {}, {"ok.c:"}, "avr-tern: missing.c: No such file or directory\n"},
      {{""}, {}, {}, "avr-tern: : No such file or directory\n"},
      {{"-"}, {}, {"-:"}, ""},
      {{"--help", "a.c", "-c"}, {"c", "--help"}, {"help-dummy:c"}, ""},
      {{"--target-help", "--help"}, {"--target-help", "--help"}, {"help-dummy:c"}, ""},
      {{"-Xassembler", "-v", "a.c"}, {}, {"a.c:"}, ""},
      {{"-vx", "-v"}, {"vx", "v"}, {}, ""},
      {{"--sysroot=/a", "--sysroot=/b"}, {}, {}, ""},
      {{"-Tdata", "0x800100", "-include", "x.h", "-includex.h", "-T", "s"},
       {"Tdata 0x800100", "include x.h", "includex.h", "T s"},
       {},
       ""},
      {{"--param", "n=1", "-MF", "d"}, {"-param n=1", "MF d"}, {}, ""},
      {{"+e1", "-e", "main"}, {"+e1", "e main"}, {}, ""},
      {{"-specs", "a.specs", "-specs=b.specs"}, {}, {}, ""},
      {{"-bavr", "-c", "a.c"}, {"bavr", "c"}, {"a.c:"}, ""},
      {{"a.o", "-lm", "b.o"}, {}, {"a.o:", "-lm:*", "b.o:"}, ""},
      {{"a.o", "-l", "m", "b.o"}, {}, {"a.o:", "-lm:*", "b.o:"}, ""},
      {{"-Wl,-Map,out.map", "a.c"}, {}, {"-Map:*", "out.map:*", "a.c:"}, ""},
      {{"-Wl,"}, {}, {":*"}, ""},
      {{"-Xlinker", "--gc-sections", "-Xlinker", "-v"}, {}, {"--gc-sections:*", "-v:*"}, ""},
      {{"-Wa,-alh", "-Wp,-C", "-Xpreprocessor", "x", "-time", "-###"}, {}, {}, ""},
      {{"-pass-exit-codes", "-print-search-dirs", "-print-file-name=libc.a", "-print-prog-name=as",
        "-print-libtern-file-name", "-print-multi-lib", "-print-multi-directory",
        "-print-multi-os-directory"},
       {},
       {},
       ""},
      {{"-print-file-name", "-Sx", "-cx"}, {"print-file-name", "Sx", "cx"}, {}, ""},
      {{"-\xff", "\xfe.c"}, {"\xff"}, {}, "avr-tern: \xfe.c: No such file or directory\n"},
  };
  for (const row& r : rows) {
    // Records pile up in a driver's context, so each row gets a new one.
    scanner s;
    s.run(r.args);
    SCOPED_TRACE(::testing::PrintToString(r.args));
    EXPECT_EQ(r.switches, s.switches());
    EXPECT_EQ(r.inputs, s.inputs());
    EXPECT_EQ(r.errors, s.errors);
  }
}

// Checks values that the record lists do not show. Each block has its own scanner, so a flag set
// in one cannot satisfy a check in another.
TEST_F(Scan, FlagsAndTexts) {
  {
    scanner s;
    s.run({"-c", "-o", "x.o", "a.c"});
    EXPECT_EQ(1, s.ctx.opts.have_c);
    EXPECT_EQ(1, s.ctx.opts.have_o);
    EXPECT_STREQ("4.1.2", s.ctx.spec_table.compiler_version);
    EXPECT_EQ(0, s.ctx.opts.added_libraries);
  }
  // "-S" and "-c" alike stop before linking, and both are noted in have_c.
  for (const char* arg : {"-S", "-c"}) {
    scanner s;
    s.run({arg});
    EXPECT_EQ(1, s.ctx.opts.have_c) << arg;
  }
  {
    scanner s;
    s.run({"-Sx", "-cx", "-ox.o"});
    // have_c needs the exact options, so "-Sx" and "-cx" leave it 0, while "-ox.o" counts as "-o"
    // with its argument joined on.
    EXPECT_EQ(0, s.ctx.opts.have_c);
    EXPECT_EQ(1, s.ctx.opts.have_o);
  }
  {
    scanner s;
    s.run({"-pipe", "-save-temps", "-combine", "-time"});
    // "-pipe" alone sets use_pipes, as the next block shows; drop_pipes_for_save_temps clears it
    // again after the first pass has seen both options.
    EXPECT_EQ(0, s.ctx.opts.use_pipes);
    EXPECT_EQ(1, s.ctx.opts.save_temps_flag);
    EXPECT_EQ(1, s.ctx.opts.combine_flag);
    EXPECT_EQ(1, s.ctx.opts.report_times);
  }
  {
    scanner s;
    s.run({"-pipe"});
    EXPECT_EQ(1, s.ctx.opts.use_pipes);
  }
  {
    scanner s;
    s.run({"-v", "-vx", "-###", "-v"});
    // verbose_flag is a count, not a yes-or-no value: these four arguments raise it to 3.
    EXPECT_EQ(3, s.ctx.opts.verbose_flag);
    EXPECT_EQ(1, s.ctx.opts.verbose_only_flag);
  }
  {
    scanner s;
    s.run({"-Xassembler", "-v", "a.c"});
    // "-Xassembler" takes the next argument whatever it looks like, so this "-v" goes to the
    // assembler and does not make the driver verbose.
    EXPECT_EQ(0, s.ctx.opts.verbose_flag);
    EXPECT_EQ(strings{"-v"}, scanner::texts(s.ctx.opts.assembler_options));
  }
  {
    scanner s;
    s.run({"--sysroot=/a", "--sysroot", "/b"});
    // The later root wins, whether the value is joined with "=" or given separately.
    EXPECT_STREQ("/b", s.ctx.opts.target_system_root);
    EXPECT_EQ(1, s.ctx.opts.target_system_root_changed);
  }
  {
    scanner s;
    s.run({"-specs", "a.specs", "-specs=b.specs", "--specs=c.specs"});
    // Spec files add up instead of replacing each other, and the three spellings share one list in
    // command-line order.
    EXPECT_EQ((strings{"a.specs", "b.specs", "c.specs"}), scanner::texts(s.ctx.opts.user_specs));
  }
  {
    scanner s;
    s.run({"-pass-exit-codes", "-print-search-dirs", "-print-file-name=libc.a",
           "-print-prog-name=as", "-print-multi-lib", "-print-multi-directory",
           "-print-multi-os-directory"});
    // This flag is kept with the diagnostics, unlike the print requests checked after it.
    EXPECT_EQ(1, s.ctx.diag.pass_exit_codes);
    EXPECT_EQ(1, s.ctx.opts.print_search_dirs);
    EXPECT_STREQ("libc.a", s.ctx.opts.print_file_name);
    EXPECT_STREQ("as", s.ctx.opts.print_prog_name);
    EXPECT_EQ(1, s.ctx.opts.print_multi_lib);
    EXPECT_EQ(1, s.ctx.opts.print_multi_directory);
    EXPECT_EQ(1, s.ctx.opts.print_multi_os_directory);
  }
  {
    scanner s;
    s.run({"-print-file-name=x", "--print-libtern-file-name"});
    // Both options store into print_file_name, so the later one replaces "x".
    EXPECT_STREQ("libtern.a", s.ctx.opts.print_file_name);
  }
}

TEST_F(Scan, ExecPrefixFromTheEnvironmentIsCopied) {
  // Must come before run, because read_exec_prefix_variable reads the environment there, and after
  // SetUp, which unsets the variable.
  setenv("TERN_EXEC_PREFIX", "/opt/x/lib/tern/", 1);
  scanner s;
  s.run({});
  ASSERT_NE(nullptr, s.ctx.paths.tern_exec_prefix);
  EXPECT_STREQ("/opt/x/lib/tern/", s.ctx.paths.tern_exec_prefix);
}

// "-Wa," and "-Wp," cut their text at each comma and keep empty pieces: "-Wa,a,,b" adds "a", ""
// and "b", and a bare "-Wa," adds one "". "-Xassembler" and "-Xpreprocessor" pass their argument
// whole, so "y,z" stays one entry.
TEST_F(Scan, PassThroughListsInCommandLineOrder) {
  {
    scanner s;
    s.run({"-Wa,x", "-Xassembler", "y,z", "--help", "-Wa,a,,b", "-Wp,-DX=1,-C", "-Xpreprocessor",
           "p,q", "-Wa,"});
    EXPECT_EQ((strings{"x", "y,z", "--help", "a", "", "b", ""}),
              scanner::texts(s.ctx.opts.assembler_options));
    EXPECT_EQ((strings{"-DX=1", "-C", "p,q"}), scanner::texts(s.ctx.opts.preprocessor_options));
    // "--help" is handed to the assembler and the linker but not to the preprocessor, whose list
    // above does not contain it.
    EXPECT_EQ(strings{"--help"}, scanner::texts(s.ctx.opts.linker_options));
  }
  {
    scanner s;
    s.run({"--target-help"});
    EXPECT_EQ(strings{"--target-help"}, scanner::texts(s.ctx.opts.assembler_options));
    EXPECT_EQ(strings{"--target-help"}, scanner::texts(s.ctx.opts.linker_options));
    EXPECT_TRUE(s.ctx.opts.preprocessor_options.empty());
  }
}

// A missing input is an error but not a fatal one: the scan goes on, so both bad names are
// reported and ok.c is still recorded. "-" means standard input and is not looked up as a file.
TEST_F(Scan, MissingInputsAreCountedAndSkipped) {
  scanner s;
  s.run({"missing.c", "ok.c", "gone.o", "-"});
  EXPECT_EQ(2, s.ctx.diag.error_count);
  EXPECT_EQ((strings{"ok.c:", "-:"}), s.inputs());
  EXPECT_EQ("avr-tern: missing.c: No such file or directory\n"
            "avr-tern: gone.o: No such file or directory\n",
            s.errors);
}

// A "-B" value gets a closing slash if it has none. When its last component is "stage" and one
// digit, the include list also gets the parent directory, just before it: "../build/stage2/" gives
// "../build/" and then "../build/stage2/", and plain "stage1" gives "./" first. "xstage1" and
// "stagex" do not have that form and add no parent.
TEST_F(Scan, BDirectoriesComeFirstInCommandLineOrder) {
  struct row {
    strings args;
    strings exec;     // the -B entries of the exec and start-file lists
    strings include;  // the -B entries of the include list
  } rows[] = {
      {{"-Bfoo"}, {"foo/"}, {"foo/"}},
      {{"-B/opt/avr-"}, {"/opt/avr-/"}, {"/opt/avr-/"}},
      {{"-B", "dir/", "-Bx"}, {"dir/", "x/"}, {"dir/", "x/"}},
      {{"-Bstage1"}, {"stage1/"}, {"./", "stage1/"}},
      {{"-B../build/stage2/"}, {"../build/stage2/"}, {"../build/", "../build/stage2/"}},
      {{"-Bsub/stage9"}, {"sub/stage9/"}, {"sub/", "sub/stage9/"}},
      {{"-Bxstage1/"}, {"xstage1/"}, {"xstage1/"}},
      {{"-Bstagex/"}, {"stagex/"}, {"stagex/"}},
      {{"--prefix=p"}, {"p/"}, {"p/"}},
  };
  for (const row& r : rows) {
    scanner s;
    s.run(r.args);
    SCOPED_TRACE(::testing::PrintToString(r.args));
    // The -B entries, which must all come before any other entry.
    auto b_entries = [](const path_prefix& list) {
      strings out;
      bool other_seen = false;
      for (const prefix_list* p = list.plist; p; p = p->next) {
        // The priority tells a "-B" entry from the standard ones, whose paths may differ from one
        // machine to another.
        if (p->priority != PREFIX_PRIORITY_B_OPT) {
          other_seen = true;
          continue;
        }
        // Fails when a "-B" entry comes after a standard one, which would let the standard
        // directory win the search.
        EXPECT_FALSE(other_seen) << p->prefix;
        out.push_back(p->prefix);
      }
      return out;
    };
    // One expected list serves both checks, since the parent directory is added to the include
    // list alone.
    EXPECT_EQ(r.exec, b_entries(s.ctx.paths.exec_prefixes));
    EXPECT_EQ(r.exec, b_entries(s.ctx.paths.startfile_prefixes));
    EXPECT_EQ(r.include, b_entries(s.ctx.paths.include_prefixes));
    // The standard entries follow.
    EXPECT_GT(scanner::prefixes(s.ctx.paths.exec_prefixes).size(), r.exec.size());
  }
}

// Help records are appended after the other switches, so "-c" comes first although "--target-help"
// was given before it. Their recorded text keeps both dashes and the export puts one more in
// front, hence three. The input a.c is not part of the text.
TEST_F(Scan, HelpRecordsReachTheExportedSwitchList) {
  scanner s;
  s.run({"--target-help", "-c", "--help", "a.c"});
  EXPECT_STREQ("GATHER_TERN_OPTIONS='-c' '---target-help' '---help'",
               gather_tern_options_text(s.ctx.options));
}

TEST_F(Scan, ManyAndLongArguments) {
  strings args;
  strings expected;
  // Enough records to make the driver's lists grow many times; a stale pointer or a lost record
  // would show up in the comparison.
  for (int i = 0; i < 100000; i++) {
    // The records drop the leading dash: "-D0" is expected as "D0".
    args.push_back("-D" + std::to_string(i));
    expected.push_back(args.back().substr(1));
  }
  // One switch text of 1,048,578 characters with its dash, far beyond a fixed-size buffer.
  args.push_back("-D" + std::string(1 << 20, 'x'));
  expected.push_back(args.back().substr(1));
  // An input name too long for the file system. It must be reported and skipped like a missing
  // file, with a.c still read after it.
  args.push_back(std::string(1 << 20, 'y'));
  args.push_back("a.c");
  scanner s;
  s.run(args);
  EXPECT_EQ(expected, s.switches());
  EXPECT_EQ(strings{"a.c:"}, s.inputs());
  EXPECT_EQ(1, s.ctx.diag.error_count);
  // Looks just for the end of the message, which avoids comparing against a text with the
  // megabyte-long name in it.
  EXPECT_NE(std::string::npos, s.errors.find(": File name too long\n"));
}

// Covers options that lack their argument, and "-V" or "-b" given too late. Re-execution reads
// those two at the start of the command line, so after another argument they are an error. "-bavr"
// has no dash in its value and is recorded as a plain switch in Records, while "-bavr-linux" is
// refused here.
TEST_F(Scan, FatalErrors) {
  struct row {
    strings args;
    const char* message;
  } rows[] = {
      {{"-o"}, "argument to '-o' is missing"},
      {{"a.c", "-Tdata"}, "argument to '-Tdata' is missing"},
      {{"-x"}, "argument to '-x' is missing"},
      {{"-B"}, "argument to '-B' is missing"},
      {{"-Xlinker"}, "argument to '-Xlinker' is missing"},
      {{"-Xpreprocessor"}, "argument to '-Xpreprocessor' is missing"},
      {{"-Xassembler"}, "argument to '-Xassembler' is missing"},
      {{"-l"}, "argument to '-l' is missing"},
      {{"-specs"}, "argument to '-specs' is missing"},
      {{"-specs="}, "argument to '-specs=' is missing"},
      {{"a.c", "-V", "3.4"}, "'-V' must come at the start of the command line"},
      {{"-c", "-V3.4"}, "'-V' must come at the start of the command line"},
      {{"a.c", "-bavr-linux"}, "'-b' must come at the start of the command line"},
      {{"-V"}, "'-V' option must have argument"},
      {{"-V3.4", "-V"}, "'-V' option must have argument"},
  };
  for (const row& r : rows) {
    scanner s;
    // The anchors require this one message and nothing else. The text goes into the pattern
    // unquoted, so a new row with characters such as "." or "(" would need regex_quote.
    EXPECT_EXIT(s.run_to_death(r.args), ::testing::ExitedWithCode(1),
                std::string("^avr-tern: ") + r.message + "\n$")
        << ::testing::PrintToString(r.args);
  }
}

TEST_F(Scan, DumpOptionsEndTheRunDuringTheFirstPass) {
  struct row {
    const char* arg;
    const char* output;  // a pattern for the start of standard output
  } rows[] = {
      {"-dumpversion", "^4\\.1\\.2\n$"},
      {"-dumpmachine", "^avr\n$"},
      {"--version", "^avr-tern \\(TERN\\) 4\\.1\\.2 "},
      {"-dumpspecs", "^\\*"},
  };
  // Exit code 0 separates an answered request from a fatal error, which ends the process with 1.
  for (const row& r : rows) {
    scanner s;
    // Standard output goes to the stream the death test reads; the missing
    // argument of "-o" would only be reported by the second pass.
    EXPECT_EXIT(
        {
          dup2(2, 1);
          s.run_to_death({"a.c", r.arg, "-o"});
        },
        ::testing::ExitedWithCode(0), r.output)
        << r.arg;
  }
}

// The driver named by "-V" and "-b" replaces the running one; a script
// standing in for it shows the name and arguments it was started with.
TEST_F(Scan, ReExecutionRunsTheRequestedDriver) {
  struct row {
    strings args;
    // The name is machine, "tern" and version, and a part not asked for keeps its own value: "-V
    // 3.4" alone gives "avr-tern-3.4", "-bavr-linux" alone gives "avr-linux-tern-4.1.2". In the
    // last row the second "-V" replaces the first.
    const char* program;
    // What is left once the leading "-V" and "-b" options are taken off, with "|" after each
    // argument. Taking them off stops at the first other argument, so the "-V 1" behind "a" is
    // passed on.
    const char* arguments;
  } rows[] = {
      {{"-V", "3.4", "-c", "x.c"}, "avr-tern-3.4", "-c|x.c|"},
      {{"-bavr-linux"}, "avr-linux-tern-4.1.2", ""},
      {{"-V3.4", "-bx-y", "-V", "3.5", "a", "-V", "1"}, "x-y-tern-3.5", "a|-V|1|"},
  };
  // A full path: the new program is expected in the directory that argv[0] names, where the
  // scripts are written.
  std::string argv0 = (dir / "avr-tern").string();
  for (const row& r : rows) {
    fs::path script = dir / r.program;
    // printf repeats its format for $0 and for each argument, and writes to standard error for the
    // death test to match. Exit code 7 cannot be mistaken for the driver's own 0 or 1. The
    // temporary stream is closed at the end of the statement, as a script still open for writing
    // could not be run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" >&2\nexit 7\n";
    fs::permissions(script, fs::perms::owner_all);
    scanner s;
    EXPECT_EXIT(s.run_to_death(r.args, argv0.c_str()), ::testing::ExitedWithCode(7),
                "^" + regex_quote(script.string() + "|" + r.arguments) + "$")
        << ::testing::PrintToString(r.args);
  }
  // There is no script for this version, and argv[0] has no directory, so the message shows the
  // bare name.
  scanner s;
  EXPECT_EXIT(s.run_to_death({"-V", "9.9"}, "avr-tern"), ::testing::ExitedWithCode(1),
              "^avr-tern: couldn't run 'avr-tern-9.9': No such file or directory\n$");
}

}  // namespace
}  // namespace tern
