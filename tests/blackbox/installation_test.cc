// The installation: the driver finds its tree from its own location (or TERN_EXEC_PREFIX),
// keeps working when the tree moves, searches -B and COMPILER_PATH directories in their
// place, and answers the information requests from the lists it really uses.
#include <string>
#include <vector>

#include "support/build_settings.h"
#include "tests/blackbox/harness.h"

namespace blackbox {
namespace {

using strings = std::vector<std::string>;

// Runs the driver in throwaway trees and compares what its components logged, or what it printed,
// with paths built from the tree's location. Each test sets up files, options and environment
// first, runs the driver once or more, then reads the log back as component runs, where the
// argument vectors and TERN_EXEC_PREFIX show which tree was chosen. Expected texts use
// placeholders such as "%X" and "%M", which argv_pattern expands for the scratch tree at hand, so
// a tree must exist before they can be compared.
class Installation : public fixture {};

// Compiles and links one file and checks every path against root_seen, compared as text. The
// caller must therefore pass the root as the driver spells it, not a normalized form. A failed
// ASSERT here leaves only this helper, and the calling test goes on.
void expect_blink_road_in_tree(scratch& s, const std::string& root_seen) {
  s.write("blink.c", "int main(void) { for (;;); }\n");
  run_result r = s.run({"-mmcu=atmega8", "-Os", "-o", "blink.elf", "blink.c"});
  // The exact program list has to hold before anything below, because runs[0], runs[1] and runs[2]
  // are then taken as front1, as and ld.
  ASSERT_TRUE(ended_as(s, r, {.progs = strings{"front1", "as", "ld"}}));
  std::vector<component_run> runs = s.log();
  argv_pattern p(s);
  const std::string libexec = root_seen + "/libexec/tern/avr/4.1.2/";
  const std::string lib = root_seen + "/lib/tern/avr/4.1.2";
  for (const component_run& run : runs) {
    EXPECT_EQ(libexec + run.prog, run.argv[0]);
    EXPECT_EQ(root_seen, run.getenv("TERN_EXEC_PREFIX")) << run.prog;
  }
  // Words 2 and 3 of the compiler proper, counting argv[0] as word 0, must be this pair. The
  // prefix ends in a slash, unlike lib itself.
  EXPECT_EQ((strings{"-iprefix", lib + "/"}),
            strings(runs[0].argv.begin() + 2, runs[0].argv.begin() + 4));
  // The device picks both the directory and the start file: atmega8 gives "-m avr4", avr4/crtm8.o
  // and the avr4 library directory, which is expected twice. The object between the directories
  // and the libraries must be the very name the assembler was told to write.
  EXPECT_TRUE(
      p.match(runs[2].argv, {libexec + "ld", "-m", "avr4", "-o", "blink.elf", lib + "/avr4/crtm8.o",
                             "-L" + lib + "/avr4", "-L" + lib + "/avr4", runs[1].output_arg(),
                             "-ltern", "-lc", "-ltern"}));
}

TEST_F(Installation, FoundFromTheDriversLocationAndAfterAMove) {
  expect_blink_road_in_tree(sc, sc.seen_root());
  // The log and the linked file of the first run go, so that the second check sees only what the
  // second run leaves.
  fs::remove(sc.log_path());
  fs::remove(sc.work() / "blink.elf");
  sc.move_root(sc.dir() / "moved-elsewhere");
  expect_blink_road_in_tree(sc, sc.seen_root());
  // The root keeps its "bin/.." step: it is derived from the driver's directory and not
  // normalized.
  EXPECT_EQ(sc.dir().string() + "/moved-elsewhere/bin/..", sc.seen_root());
}

// TERN_EXEC_PREFIX names the tree for a driver that lives elsewhere; the components see the
// installation root.
TEST_F(Installation, TernExecPrefixNamesTheTree) {
  // The copied driver sits in a bin directory with no tree around it, so a search from its own
  // location cannot find the components.
  fs::create_directories(sc.dir() / "elsewhere/bin");
  fs::path driver = sc.dir() / "elsewhere/bin/avr-tern";
  fs::copy_file(sc.driver(), driver);
  sc.write("blink.c", "int main(void) { for (;;); }\n");
  run_result r = sc.run({"-mmcu=atmega8", "-o", "blink.elf", "blink.c"},
                        {.argv0 = driver.string(),
                         .program = driver,
                         .env = {{"TERN_EXEC_PREFIX", sc.root().string() + "/lib/tern/"}}});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as", "ld"}}));
  std::vector<component_run> runs = sc.log();
  const std::string lib = sc.root().string() + "/lib/tern/avr/4.1.2";
  for (const component_run& run : runs) {
    fs::path found = run.argv[0];
    // Only the directory is made canonical, since it may be spelled with ".." steps; the file name
    // is compared as it stands. fs::canonical throws if the directory does not exist.
    EXPECT_EQ(sc.libexec() / run.prog, fs::canonical(found.parent_path()) / found.filename());
    EXPECT_EQ(sc.root().string(), run.getenv("TERN_EXEC_PREFIX")) << run.prog;
  }
  // The prefix match is on whole words, so "-L" words that contain the root do not count here and
  // are checked separately below.
  strings start = runs[2].words_with_prefix(sc.root().string());
  EXPECT_EQ((strings{lib + "/avr4/crtm8.o"}), start);
  EXPECT_EQ((strings{"-L" + lib + "/avr4", "-L" + lib + "/avr4"}), runs[2].words_with_prefix("-L"));
}

// Where a component is found: -B directories first, then the tree, then COMPILER_PATH;
// each directory's machine subdirectory before the directory itself. The same directories
// offer their "include" subdirectories to the compiler proper.
TEST_F(Installation, ComponentSearchOrder) {
  struct row {
    const char* name;
    strings in_dirs;  // where an extra assembler is installed, relative to the scratch dir
    bool in_tree;     // the tree keeps its own assembler
    strings options;  // driver options; "@" stands for the scratch directory
    std::string compiler_path;  // likewise; empty: not set
    std::string expected;       // the assembler's argv[0]; "%X/as" for the tree's
    strings include;            // the front end's "-isystem" words
  } rows[] = {
      {"COMPILER_PATH only", {"extra"}, false, {}, "@/extra", "@/extra/as", {}},
      {"the tree before COMPILER_PATH", {"extra"}, true, {}, "@/extra", "%X/as", {}},
      {"-B before the tree", {"bdir"}, true, {"-B@/bdir"}, "", "@/bdir/as", {}},
      {"-B before COMPILER_PATH",
       {"bdir", "extra"},
       false,
       {"-B", "@/bdir"},
       "@/extra",
       "@/bdir/as",
       {}},
      {"machine directory first",
       {"bdir", "bdir/avr/4.1.2"},
       true,
       {"-B@/bdir/"},
       "",
       "@/bdir/avr/4.1.2/as",
       {}},
      {"-B in command-line order", {"b1", "b2"}, true, {"-B@/b2", "-B@/b1"}, "", "@/b2/as", {}},
      {"include directories of -B and COMPILER_PATH",
       {"bdir/include", "extra/avr/4.1.2/include"},
       true,
       {"-B@/bdir"},
       "@/extra",
       "%X/as",
       {"-isystem", "@/bdir/include", "-isystem", "@/extra/avr/4.1.2/include"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    // Puts the scratch directory in place of each "@": "-B@/bdir" becomes "-B", the scratch path,
    // then "/bdir".
    auto at = [&](std::string text) {
      for (size_t i = text.find('@'); i != std::string::npos; i = text.find('@', i))
        text.replace(i, 1, s.dir().string());
      return text;
    };
    // A directory named "include" is only created, while any other gets an assembler. In the last
    // row neither bdir nor extra therefore offers one, and the tree's "as" is still expected
    // although -B comes first.
    for (const std::string& dir : r.in_dirs)
      if (fs::path(dir).filename() == "include")
        fs::create_directories(s.dir() / dir);
      else
        s.install_component("as", s.dir() / dir);
    // Without the tree's own assembler the search has to go past the tree, which is what lets a
    // COMPILER_PATH entry win.
    if (!r.in_tree)
      s.remove_component("as");
    s.write("x.c", "int x;\n");
    strings args;
    for (const std::string& option : r.options)
      args.push_back(at(option));
    args.insert(args.end(), {"-c", "x.c"});
    run_options options;
    if (!r.compiler_path.empty())
      options.env["COMPILER_PATH"] = at(r.compiler_path);
    run_result result = s.run(args, options);
    EXPECT_TRUE(ended_as(s, result, {}));
    std::vector<component_run> as = s.runs_of("as");
    ASSERT_EQ(1u, as.size());
    argv_pattern p(s);
    // "@" is replaced first and "%X" afterwards by the pattern, so one column can name either a
    // scratch directory or the tree.
    EXPECT_EQ(p.expand(at(r.expected)), as[0].argv[0]);
    strings include;
    for (const std::string& word : r.include)
      include.push_back(at(word));
    strings front1 = s.runs_of("front1").at(0).argv;
    strings seen;
    // Collects each "-isystem" with the word after it, in order. The bound i + 1 keeps a last word
    // without a follower from being read past the end. Rows with an empty list also check that
    // directories lacking an "include" subdirectory add no words.
    for (size_t i = 0; i + 1 < front1.size(); ++i)
      if (front1[i] == "-isystem")
        seen.insert(seen.end(), {front1[i], front1[i + 1]});
    EXPECT_EQ(include, seen);
  }
}

TEST_F(Installation, InformationRequests) {
  // One line per variant, the directory before the semicolon and the option that selects it after
  // "@". The list is the same whether or not a device is given.
  const std::string multi_lib = ".;\navr3;@mmcu=avr3\navr4;@mmcu=avr4\navr5;@mmcu=avr5\n"
                                "avr6;@mmcu=avr6\n";
  struct row {
    strings args;
    std::string out;  // with the names of argv_pattern
  } rows[] = {
      {{"-print-multi-lib"}, multi_lib},
      {{"-print-multi-lib", "-mmcu=atmega8"}, multi_lib},
      {{"-print-multi-directory"}, ".\n"},
      {{"-print-multi-directory", "-mmcu=atmega8"}, "avr4\n"},
      {{"-print-multi-directory", "-mmcu=atmega128"}, "avr5\n"},
      {{"-print-multi-directory", "-mmcu=atmega2561"}, "avr6\n"},
      {{"-print-multi-directory", "-mmcu=avr3"}, "avr3\n"},
      {{"-print-multi-directory", "-mmcu=avr2"}, ".\n"},
      {{"-print-multi-directory", "-mmcu=at90s2313"}, ".\n"},
      {{"-print-multi-directory", "-mmcu=atmega8", "-mmcu=atmega128"}, ".\n"},
      {{"-print-multi-os-directory"}, ".\n"},
      {{"-print-multi-os-directory", "-mmcu=atmega8"}, "avr4\n"},
      {{"-print-file-name=crtm8.o", "-mmcu=atmega8"}, "%M/avr4/crtm8.o\n"},
      {{"-print-file-name=crts8515.o", "-mmcu=atmega8"}, "%M/crts8515.o\n"},
      {{"-print-file-name=crtm8.o"}, "crtm8.o\n"},
      {{"-print-file-name=nosuch.a"}, "nosuch.a\n"},
      {{"-print-libtern-file-name"}, "%M/libtern.a\n"},
      {{"-print-libtern-file-name", "-mmcu=atmega128"}, "%M/avr5/libtern.a\n"},
      {{"-print-libtern-file-name", "-mmcu=atmega2561"}, "%M/libtern.a\n"},
      {{"-print-prog-name=as"}, "%X/as\n"},
      {{"-print-prog-name=front1"}, "%X/front1\n"},
      {{"-print-prog-name=nosuch"}, "nosuch\n"},
      // Only the first request, in a fixed order, is answered.
      {{"-print-multi-directory", "-print-prog-name=as"}, "%X/as\n"},
      {{"--help", "-print-file-name=nosuch.a"}, "nosuch.a\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.args));
    scratch s;
    // Only the top directory and avr5 get a libtern.a. So atmega128 is answered with the avr5
    // copy, while atmega2561, whose variant is avr6, falls back to the top one. A name found in no
    // directory is printed back unchanged, as crtm8.o is without a device.
    s.write(s.libdir() / "libtern.a", "top\n");
    s.write(s.libdir() / "avr5/libtern.a", "avr5\n");
    run_result result = s.run(r.args);
    // The empty program list is part of the check: an information request must be answered without
    // running a component.
    EXPECT_TRUE(ended_as(s, result, {.progs = strings{}, .out = argv_pattern(s).expand(r.out)}));
  }
}

TEST_F(Installation, SearchDirectoriesAreTheListsInUse) {
  // The second form shows that "--help" adds nothing to the output when the directories are asked
  // for.
  for (strings args : {strings{"-print-search-dirs"}, strings{"-print-search-dirs", "--help"}}) {
    SCOPED_TRACE(join(args));
    scratch s;
    run_result r = s.run(args);
    // The install line is built from the configured prefix and stays the same wherever the scratch
    // tree lies, whereas the other two lines come from that tree's own lists, joined with colons
    // after "=".
    EXPECT_TRUE(ended_as(s, r,
                         {.out = std::string("install: ") + tern::configured_exec_prefix +
                                 "avr/4.1.2/\n" + "programs: =" + join(program_dirs(s), ":") +
                                 "\n" + "libraries: =" + join(library_dirs(s), ":") + "\n"}));
  }
}

}  // namespace
}  // namespace blackbox
