#include "components/gather2/link_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "support/response_words.h"

namespace tern::gather2 {
namespace {

using strings = std::vector<std::string>;

// The words of a link as the driver gives them, with gather2's own options in front.
TEST(Gather2LinkLine, SplitsOwnOptionsFromTheLinkersWords) {
  link_line line = read_link_line({"-Os",       "-mmcu=atmega328p",
                                   "-m",        "avr5",
                                   "-Tdata",    "0x800100",
                                   "--defsym",  "__TEXT_REGION_LENGTH__=32768",
                                   "-o",        "x.elf",
                                   "crt.o",     "-L/lib/avr5",
                                   "-L",        "/lib/more",
                                   "m.o",       "-lc",
                                   "-l",        "tern",
                                   "-l:libx.a", "a.o"});
  EXPECT_EQ(line.optimisation, "s");
  EXPECT_EQ(line.device, "atmega328p");
  EXPECT_EQ(line.words.front(), "-m");
  strings files;
  for (size_t i : line.files)
    files.push_back(line.words[i]);
  // The words avr5, 0x800100 and x.elf are arguments of the options before them, so they must not
  // show up as files.
  EXPECT_EQ(files, (strings{"crt.o", "m.o", "a.o"}));
  EXPECT_EQ(line.library_dirs, (strings{"/lib/avr5", "/lib/more"}));
  EXPECT_EQ(line.libraries, (strings{"c", "tern", ":libx.a"}));
  EXPECT_EQ(line.redefined_symbols, strings{"__TEXT_REGION_LENGTH__"});
  // With no leading options the level keeps its default, and "-m" is not mistaken for "-mmcu=".
  EXPECT_EQ(read_link_line({"-m", "avr5", "x.o"}).optimisation, "2");
}

// The symbols a line names are kept out of the optimiser's hands, in each spelling.
TEST(Gather2LinkLine, NamedSymbols) {
  // Each case gives the words, the symbols they name in order, and those they define.
  const struct {
    strings words;
    strings named;
    strings redefined;
  } cases[] = {
      {{"-u", "keep"}, {"keep"}, {}},
      {{"-ukeep", "--undefined=other"}, {"keep", "other"}, {}},
      {{"-e", "start", "--entry=begin"}, {"start", "begin"}, {}},
      {{"--require-defined", "needed"}, {"needed"}, {}},
      {{"--defsym", "alias=target+2"}, {"alias", "target"}, {"alias"}},
      {{"-defsym=__stack=0x8ff"}, {"__stack"}, {"__stack"}},
      {{"--wrap=malloc"}, {"malloc", "__wrap_malloc", "__real_malloc"}, {}},
      {{"-Map", "x.map", "--start-group", "-static", "-Tlink.x"}, {}, {}},
  };
  for (const auto& c : cases) {
    link_line line = read_link_line(c.words);
    EXPECT_EQ(line.named_symbols, c.named) << c.words.front();
    EXPECT_EQ(line.redefined_symbols, c.redefined) << c.words.front();
    // No case has an input file, so one that appears here is an option's argument that was not
    // consumed, such as "x.map" after "-Map".
    EXPECT_TRUE(line.files.empty()) << c.words.front();
  }
}

// The options that name a wrapped symbol, a linker script or the output, in each spelling.
TEST(Gather2LinkLine, WrapsScriptsAndOutput) {
  // "-Tdata" and "-Ttext=0" begin like a joined "-T" but set addresses, so they must not end up
  // among the scripts.
  link_line line =
      read_link_line({"--wrap", "malloc", "-wrap=free", "-T", "a.x", "-Tb.x", "--script=c.x", "-dT",
                      "d.x", "-Tdata", "0x800100", "-Ttext=0", "-oout.elf", "-Map=x.map"});
  EXPECT_EQ(line.wrapped_symbols, (strings{"malloc", "free"}));
  EXPECT_EQ(line.scripts, (strings{"a.x", "b.x", "c.x", "d.x"}));
  EXPECT_EQ(line.output, "out.elf");
  EXPECT_EQ(line.map, "x.map");
  EXPECT_EQ(read_link_line({"-Map", "y.map"}).map, "y.map");
  EXPECT_TRUE(line.files.empty());
  EXPECT_EQ(read_link_line({"--output", "x.elf", "a.o"}).output, "x.elf");
  EXPECT_EQ(read_link_line({"a.o"}).output, "");
  for (const char* relocatable : {"-r", "--relocatable", "-i", "-Ur"})
    EXPECT_TRUE(read_link_line({relocatable, "a.o"}).relocatable) << relocatable;
  // "-rpath" begins with the same letter as "-r" but must not make the link relocatable.
  EXPECT_FALSE(read_link_line({"-rpath", "/lib", "a.o"}).relocatable);
}

TEST(Gather2LinkLine, ReplacesTheOptimisedObjectsInPlace) {
  link_line line = read_link_line({"-o", "x.elf", "crt.o", "a.o", "plain.o", "b.o", "-lc"});
  // The files are words 2 to 5, so a.o is word 3 and b.o word 5. The new object takes the place of
  // a.o, b.o vanishes, and plain.o keeps its position relative to both crt.o and the library.
  EXPECT_EQ(replace_files(line, {line.files[1], line.files[3]}, "/tmp/program.o"),
            (strings{"-o", "x.elf", "crt.o", "/tmp/program.o", "plain.o", "-lc"}));
}

// The linker reads each word back from its own quotes, apostrophes and backslashes too.
TEST(Gather2LinkLine, ResponseFileText) {
  // The empty word has to be written as a pair of quotes, or it would be lost when the text is
  // read back.
  EXPECT_EQ(response_file_text({"-o", "a b.elf", "it's", "c:\\x", ""}),
            "'-o'\n'a b.elf'\n'it\\'s'\n'c:\\\\x'\n''\n");
}

// "@FILE" words, nested ones too, stand for their files' words; a missing file's word stays,
// and a file that includes itself is an error.
TEST(Gather2LinkLine, ExpandsResponseFiles) {
  char dir[] = "/tmp/gather2-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string outer = std::string(dir) + "/outer", inner = std::string(dir) + "/inner",
              loop = std::string(dir) + "/loop";
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the expansion reads it.
  std::ofstream(outer) << "-o 'a b.elf' @" << inner << "\n";
  std::ofstream(inner) << "x.o\n";
  std::ofstream(loop) << "y.o @" << loop << "\n";
  strings args = {"-m", "avr5", "@" + outer, "@missing"};
  bool expanded = false;
  EXPECT_TRUE(expand_response_files(args, expanded));
  EXPECT_TRUE(expanded);
  // The quoted name stays one word despite its space, and the nested file's x.o lands where its
  // "@" word stood.
  EXPECT_EQ(args, (strings{"-m", "avr5", "-o", "a b.elf", "x.o", "@missing"}));
  strings looping = {"@" + loop};
  EXPECT_FALSE(expand_response_files(looping, expanded));
  for (const std::string& file : {outer, inner, loop})
    unlink(file.c_str());
  rmdir(dir);
}

// A response file that is not a regular file (a device without end, a FIFO nobody writes),
// or that is larger than any command line, is an error, not a read without bound.
TEST(Gather2LinkLine, RefusesResponseFilesThatAreNoCommandLine) {
  char dir[] = "/tmp/gather2-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string fifo = std::string(dir) + "/fifo", large = std::string(dir) + "/large";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream{large};
  ASSERT_EQ(truncate(large.c_str(), static_cast<off_t>(max_response_file_bytes) + 1), 0);
  for (const std::string& name : {std::string("/dev/zero"), fifo, large}) {
    SCOPED_TRACE(name);
    strings args = {"@" + name};
    bool expanded = false;
    EXPECT_FALSE(expand_response_files(args, expanded));
  }
  unlink(fifo.c_str());
  unlink(large.c_str());
  rmdir(dir);
}

TEST(Gather2LinkLine, FindsLibrariesAlongTheSearchDirectories) {
  char dir[] = "/tmp/gather2-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string first = std::string(dir) + "/a", second = std::string(dir) + "/b";
  mkdir(first.c_str(), 0700);
  mkdir(second.c_str(), 0700);
  // libc.a exists only in the second directory and libm.a in both, which tells searching on apart
  // from stopping at the first match.
  for (const std::string& file : {second + "/libc.a", first + "/libm.a", second + "/libm.a"})
    std::ofstream(file) << "!<arch>\n";
  link_line line =
      read_link_line({"-L" + first, "-L", second, "-lc", "-lm", "-lnone", "-l:libm.a"});
  // The missing library is left out, and libm.a appears twice because it is asked for twice, by
  // name and by file.
  EXPECT_EQ(find_libraries(line),
            (strings{second + "/libc.a", first + "/libm.a", first + "/libm.a"}));
  // rmdir removes only empty directories, so the files go first and the parent directory last.
  for (const std::string& file : {second + "/libc.a", first + "/libm.a", second + "/libm.a"})
    unlink(file.c_str());
  rmdir(first.c_str());
  rmdir(second.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace tern::gather2
