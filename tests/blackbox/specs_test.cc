// Specs files: "-specs=" files that change specs and add compilers, the installation's own
// specs files, errors in specs files, and the "-dumpspecs" listing.
#include <string>
#include <vector>

#include "tests/blackbox/harness.h"

namespace blackbox {
namespace {

using strings = std::vector<std::string>;

class SpecsFiles : public fixture {};

// Each specs file is given with "-specs=" to "-mmcu=atmega8 -o x.elf INPUT"; the table
// gives the commands that then run (a command not listed is not checked).
TEST_F(SpecsFiles, UserSpecsChangeTheCommands) {
  // The link command once "-lm" is added to the libraries.
  const strings link_with_libm = {
      "%X/ld",     "-m",   "avr4",   "-o",  "x.elf", "%M/avr4/crtm8.o", "-L%M/avr4",
      "-L%M/avr4", "$1.o", "-ltern", "-lc", "-lm",   "-ltern"};
  struct row {
    const char* name;
    std::string specs;
    std::string input;
    strings progs;
    int index;  // of the command checked
    strings command;
  } rows[] = {
      {"a spec appended to", "*lib:\n+ -lm\n", "x.c", {"front1", "as", "ld"}, 2, link_with_libm},
      {"a spec replaced",
       "*asm_final:\n-final-word\n",
       "x.c",
       {"front1", "as", "ld"},
       1,
       {"%X/as", "--traditional-format", "-mmcu=atmega8", "-o", "$1.o", "$2.s", "-final-word"}},
      {"a new spec used by a changed one",
       "*my_defines:\n-DMINE=1\n\n*cpp:\n%(my_defines) %{posix:-D_POSIX_SOURCE}\n",
       "x.c",
       {"front1", "as", "ld"},
       0,
       {"%X/front1", "-quiet", "-iprefix", "%M/", "-DMINE=1", "x.c",
        "-fno-delete-null-pointer-checks", "-quiet", "-dumpbase", "x.c", "-mmcu=atmega8",
        "-auxbase", "x", "-o", "$2.s"}},
      {"a renamed spec",
       "%rename link old_link\n*link:\n%(old_link) --relax\n",
       "x.c",
       {"front1", "as", "ld"},
       2,
       {"%X/ld", "-m", "avr4", "--relax", "-o", "x.elf", "%M/avr4/crtm8.o", "-L%M/avr4",
        "-L%M/avr4", "$1.o", "-ltern", "-lc", "-ltern"}},
      {"a suffix compiled as C",
       ".zz:\n@c\n",
       "k.zz",
       {"front1", "as", "ld"},
       0,
       {"%X/front1", "-quiet", "-iprefix", "%M/", "k.zz", "-fno-delete-null-pointer-checks",
        "-quiet", "-dumpbase", "k.zz", "-mmcu=atmega8", "-auxbase", "k", "-o", "$2.s"}},
      {"a compiler of its own, spanning lines",
       ".qq:\nas -qq \\\n%i -o %d%w%u.o\n",
       "k.qq",
       {"as", "ld"},
       0,
       {"%X/as", "-qq", "k.qq", "-o", "$1.o"}},
      {"a compiler entry wins over the built-in one",
       ".c:\nas -own %i -o %d%w%u.o # a comment\n",
       "x.c",
       {"as", "ld"},
       0,
       {"%X/as", "-own", "x.c", "-o", "$1.o"}},
      {"a replaced link command",
       "*link_command:\nld %{o*} %o -custom\n",
       "x.c",
       {"front1", "as", "ld"},
       2,
       {"%X/ld", "-o", "x.elf", "$1.o", "-custom"}},
      {"line ends with carriage returns",
       "*lib:\r\n+ -lm\r\n",
       "x.c",
       {"front1", "as", "ld"},
       2,
       link_with_libm},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    s.write("user.specs", r.specs);
    s.write(r.input, "int x;\n");
    run_result result = s.run({"-mmcu=atmega8", "-specs=user.specs", "-o", "x.elf", r.input});
    ASSERT_TRUE(ended_as(s, result, {.progs = r.progs}));
    std::vector<component_run> runs = s.log();
    // Bind the temporaries in command order, so that "$1.o" is the assembler's output.
    argv_pattern p(s);
    if (r.index != 0) {
      for (const component_run& run : runs)
        if (run.prog == "as")
          p.match({run.output_arg()}, {"$1.o"});
      if (runs[0].prog == "front1")
        p.match({runs[0].output_arg()}, {"$2.s"});
    }
    EXPECT_TRUE(p.match(runs[r.index].argv, r.command));
  }
}

TEST_F(SpecsFiles, BannerShowsTheVersionASpecsFileSets) {
  sc.write("old.specs", "*version:\n4.1.1\n");
  run_result r = sc.run({"-v", "-specs=old.specs"});
  EXPECT_TRUE(ended_as(sc, r, {.err = std::nullopt}));
  strings lines = r.err_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("tern driver version 4.1.2 (Bramble 20070525) executing tern version 4.1.1",
            lines.back());
  EXPECT_EQ("Reading specs from old.specs", lines.at(1));
}

// Errors in specs files end the run before anything is compiled.
TEST_F(SpecsFiles, ErrorsInSpecsFiles) {
  struct row {
    std::string specs;  // empty: the file does not exist
    std::string err;
    strings progs;
  } rows[] = {
      {"", "avr-tern: nosuch.specs: No such file or directory\n", {}},
      {"*foo\n", "avr-tern: specs file malformed after 4 characters\n", {}},
      {"%bogus x\n", "avr-tern: specs unknown % command after 0 characters\n", {}},
      {"%include <sub.specs> \n",
       "avr-tern: specs %include syntax malformed after 11 characters\n",
       {}},
      {"%rename nosuch other\n", "avr-tern: specs nosuch spec was not found to be renamed\n", {}},
      {"%rename link lib\n",
       "avr-tern: user.specs: attempt to rename spec 'link' to already defined spec 'lib'\n",
       {}},
      // Found when the assembler's command is built, after the compiler proper ran.
      {"*asm_final:\n%{a:%*}\n", "avr-tern: braced spec body '%*}' is invalid\n", {"front1"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.specs);
    scratch s;
    std::string file = r.specs.empty() ? "nosuch.specs" : "user.specs";
    if (!r.specs.empty())
      s.write(file, r.specs);
    s.write("x.c", "int x;\n");
    run_result result = s.run({"-specs=" + file, "-c", "x.c"});
    EXPECT_TRUE(ended_as(s, result, {.status = 1, .err = r.err, .progs = r.progs}));
  }
}

// "%include" finds a file along the library directories; a file that includes itself ends
// the run with a message instead of looping.
TEST_F(SpecsFiles, IncludedSpecsFiles) {
  sc.write(sc.libdir() / "extra.specs", "*lib:\n+ -lextra\n");
  sc.write("user.specs", "%include <extra.specs>\n%include_noerr <nosuch.specs>\n");
  sc.write("x.c", "int x;\n");
  run_result r = sc.run({"-specs=user.specs", "-o", "x.elf", "x.c"});
  EXPECT_TRUE(ended_as(sc, r, {}));
  std::vector<component_run> ld = sc.runs_of("ld");
  ASSERT_EQ(1u, ld.size());
  EXPECT_EQ((strings{"-ltern", "-lc", "-lextra", "-ltern"}), ld[0].words_with_prefix("-l"));

  scratch s;
  s.write("loop.specs", "%include <loop.specs>\n");
  s.write("x.c", "int x;\n");
  r = s.run({"-specs=loop.specs", "-c", "x.c"}, {.timeout_seconds = 60});
  EXPECT_FALSE(r.timed_out);
  EXPECT_TRUE(ended_as(s, r, {.status = 1, .err = std::nullopt, .progs = strings{}}));
  EXPECT_EQ(0u, r.err.rfind("avr-tern: ", 0)) << r.err;
  EXPECT_EQ(1u, r.err_lines().size()) << r.err;
}

// The installation's own specs files: the main one replaces the built-in specs (the
// "-dumpspecs" listing read back gives the same commands), the machine one adds to them.
TEST_F(SpecsFiles, InstalledSpecsFiles) {
  run_result dump = sc.run({"-dumpspecs"});
  ASSERT_TRUE(ended_as(sc, dump, {}));
  sc.write("x.c", "int x;\n");
  ASSERT_TRUE(ended_as(sc, sc.run({"-mmcu=atmega8", "-Os", "-o", "x.elf", "x.c"}),
                       {.progs = strings{"front1", "as", "ld"}}));
  std::vector<component_run> builtin = sc.log();

  struct row {
    const char* name;
    fs::path file;  // relative to ROOT/lib/tern
    std::string content;
    std::string extra_lib;  // the extra "-l" word it brings, if any
  } rows[] = {
      {"main specs file", fs::path(machine_dir) / "specs", dump.out, ""},
      {"machine specs file", "avr/specs", "*lib:\n+ -lmachine\n", "-lmachine"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    s.write(s.root() / "lib/tern" / r.file, r.content);
    s.write("x.c", "int x;\n");
    run_result result = s.run({"-v", "-mmcu=atmega8", "-Os", "-o", "x.elf", "x.c"});
    ASSERT_TRUE(ended_as(s, result, {.err = std::nullopt, .progs = strings{"front1", "as", "ld"}}));
    EXPECT_EQ("Reading specs from " + s.seen_root() + "/lib/tern/" + r.file.string(),
              result.err_lines().at(r.extra_lib.empty() ? 0 : 1));
    std::vector<component_run> runs = s.log();
    for (size_t i = 0; i < 3; ++i) {
      // The same words as with the built-in specs, but for the tree, the temporaries and
      // the verbose options.
      strings words, expected;
      for (const std::string& w : builtin[i].args())
        if (w != "-v" && w != "-version" && w.find(sc.dir().string()) == std::string::npos)
          expected.push_back(w);
      if (i == 2 && !r.extra_lib.empty())
        expected.insert(expected.end() - 1, r.extra_lib);
      for (const std::string& w : runs[i].args())
        if (w != "-v" && w != "-version" && w.find(s.dir().string()) == std::string::npos)
          words.push_back(w);
      EXPECT_EQ(expected, words) << runs[i].prog;
    }
  }
}

TEST_F(SpecsFiles, DumpspecsListsTheBuiltInSpecs) {
  // An installed specs file does not change the listing.
  sc.write(sc.libdir() / "specs", "*lib:\n-lother\n");
  run_result r = sc.run({"-dumpspecs", "-qux"});
  ASSERT_TRUE(ended_as(sc, r, {}));
  EXPECT_EQ(0u, r.out.rfind("*asm:\n--traditional-format %{mmcu=*:-mmcu=%*}\n\n", 0));
  EXPECT_NE(std::string::npos, r.out.find("\n\n*lib:\n%{!mmcu=at90s1*:"));
  size_t last = r.out.rfind("\n\n*");
  ASSERT_NE(std::string::npos, last);
  EXPECT_EQ(0, r.out.compare(last + 2, 15, "*link_command:\n"));
  EXPECT_EQ("\n\n", r.out.substr(r.out.size() - 2));
  const fs::path expected = fs::path(TERN_SOURCE_DIR) / "tests/blackbox/expected/dumpspecs.txt";
  if (!fs::exists(expected))
    GTEST_SKIP() << expected << " is not there yet";
  EXPECT_EQ(read_file(expected), r.out);
}

}  // namespace
}  // namespace blackbox
