/*
 * Feeds small specs texts to the reader and checks what they leave behind: spec variables, list
 * records, compiler entries, and the exact messages of failures. SpecsFile prepares the compilers
 * and the built-in specs before each test that uses it. Reads within one test share a context, so
 * a later text works on what earlier ones defined, and some tests depend on that. Expected offsets
 * are counted from the start of the normalised text.
 */
#include <gtest/gtest.h>

#include <string>

#include "driver/compilers.h"
#include "driver/context.h"
#include "paths/prefixes.h"
#include "spec/specs.h"
#include "spec/specs_test_fixture.h"

namespace tern {
namespace {

using namespace std::string_literals;

class SpecsFile : public SpecsFixture {
protected:
  SpecsFile() {
    init_compilers(ctx);
    // Has to come before the first read: a set_spec on an unlinked table links just the built-in
    // records, and init_spec would then return without adding the rest.
    init_spec(ctx);
  }
};

// With three newlines in a row the scan stops after the first, leaving the blank line in view:
// "\n\n\nx" gives 1, while "\n\nx" runs on to 2. A comment takes its newline with it, so "# c\nx"
// gives 4. A vertical tab is not skipped.
TEST(SkipWhitespace, StopsAtTextAndBeforeABlankLine) {
  struct {
    const char* text;
    int offset;
  } cases[] = {
      {"x", 0},         {" \t\nx", 3},   {"\n\n\nx", 1},    {"\n\nx", 2}, {"# c\nx", 4}, {"# c", 3},
      {" # c\n\tx", 6}, {"\n\n\n\n", 1}, {"#a\n#b\n x", 7}, {"\v", 0},    {"", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.offset, skip_whitespace(c.text) - c.text) << c.text;
}

TEST_F(SpecsFile, DefinitionsChangeTheVariablesTheDriverReads) {
  read_text("*cross_compile:\n0\n\n*my_opts:\n-O2\n");
  EXPECT_STREQ("0", ctx.spec_table.cross_compile);
  EXPECT_EQ("-O2", value("my_opts"));
  // A name not in the list goes to its head; cross_compile already had a record and keeps its
  // place.
  EXPECT_STREQ("my_opts", ctx.spec_table.specs->name);
}

TEST_F(SpecsFile, PlusAppendsToTheCurrentValue) {
  // A copy of the text, since link_spec is about to point elsewhere.
  std::string link = ctx.spec_table.link_spec;
  read_text("*link:\n+ -lm\n");
  EXPECT_EQ(link + " -lm", ctx.spec_table.link_spec);
  // Without the plus, the earlier value and the appended part are both replaced.
  read_text("*link:\n-lm\n");
  EXPECT_STREQ("-lm", ctx.spec_table.link_spec);
}

// A backslash and its newline vanish together, but a "#" comment leaves its newline in the value.
// In the fourth case three newlines follow the colon, so the body starts on a blank line and is
// empty. The last backslash of "x\\y\\" is kept because the newline after it lies outside the
// body. The string suffix on the final case keeps its embedded NUL, where loading stops.
TEST_F(SpecsFile, BodiesAreCleanedAndEndAtABlankLine) {
  struct {
    std::string text;
    const char* value;
  } cases[] = {
      {"*a:\n-lc \\\n-lm\n\n", "-lc -lm"},
      {"*a:\n-lc # math\n-lm", "-lc \n-lm"},
      {"*a:\nx\ny\n\n*b:\nz\n", "x\ny"},
      {"*a:\n\n\n*b:\nz\n", ""},
      {"*a:   x  y\n", "x  y"},
      {"*a \t:\nx\n", "x"},
      {"*a:\nx\\y\\\n", "x\\y\\"},
      {"*a:\n# lead\nxy", "xy"},
      {"# head\n\n*a:\nxy\n# tail", "xy\n"},
      {"*a:\nxy\n\0*b:\nignored\n"s, "xy"},
  };
  for (const auto& c : cases) {
    read_text(c.text);
    EXPECT_EQ(c.value, value("a")) << c.text;
  }
  // The value comes from earlier cases; "ignored" sits behind the NUL and must not have replaced
  // it.
  EXPECT_EQ("z", value("b"));
}

TEST_F(SpecsFile, LineEndsAreNormalised) {
  const char* lf = "*a:\nx\ny\n\n*b:\nz\n";
  for (const char* text : {"*a:\r\nx\r\ny\r\n\r\n*b:\r\nz\r\n", "*a:\rx\ry\r\r*b:\rz\r",
                           "*a:\n\rx\n\ry\n\r\n\r*b:\n\rz\n\r", lf}) {
    // Cleared for each text, so that a value left by the previous one cannot satisfy the checks.
    set_spec(ctx, "a", "");
    set_spec(ctx, "b", "");
    read_text(text);
    EXPECT_EQ("x\ny", value("a")) << text;
    EXPECT_EQ("z", value("b")) << text;
  }
  // Offsets count in the normalised text: the CR of each CR LF is gone.
  EXPECT_EQ("tern: specs file malformed after 9 characters\n",
            fatal_text("*a:\r\nx\r\n\r\n*b\r\n"));
}

TEST_F(SpecsFile, LinkCommandAndTheEmptyName) {
  read_text("*link_command:\nld %o\n");
  EXPECT_STREQ("ld %o", ctx.spec_table.link_command_spec);
  // The reader stores *link_command in its own variable and makes no list record for it.
  EXPECT_EQ(nullptr, lookup_spec(ctx, "link_command", 12));

  int before = ctx.comp.n_compilers;
  // An empty name does two things: it adds a compiler entry with suffix "" and sets
  // link_command_spec to the same text.
  read_text(":\nmy ld %o\n");
  EXPECT_STREQ("my ld %o", ctx.spec_table.link_command_spec);
  ASSERT_EQ(before + 1, ctx.comp.n_compilers);
  EXPECT_STREQ("", ctx.comp.compilers[before].suffix);
  EXPECT_STREQ("my ld %o", ctx.comp.compilers[before].spec);
}

TEST_F(SpecsFile, OtherNamesAddCompilerEntries) {
  int before = ctx.comp.n_compilers;
  read_text(".foo:\n@c\n\n.c:\n@assembler\n");
  ASSERT_EQ(before + 2, ctx.comp.n_compilers);
  const compiler& added = ctx.comp.compilers[before];
  EXPECT_STREQ(".foo", added.suffix);
  EXPECT_STREQ("@c", added.spec);
  EXPECT_EQ(nullptr, added.cpp_spec);
  EXPECT_EQ(0, added.combinable);
  EXPECT_EQ(0, added.needs_preprocessing);
  EXPECT_EQ(nullptr, ctx.comp.compilers[before + 2].spec);  // still ended by an empty entry

  // A fresh table has 43 entries, so the new ones are 43 and 44. The expected results lie below
  // that: lookup goes on from a spec such as "@c" to the entry it names.
  EXPECT_EQ(&ctx.comp.compilers[33], lookup_compiler(ctx, "x.foo", 5, nullptr));
  EXPECT_EQ(&ctx.comp.compilers[40], lookup_compiler(ctx, "x.c", 3, nullptr));
}

// In the installation's own files a "%" line is an ordinary definition.
TEST_F(SpecsFile, MainFilesHaveNoDirectives) {
  // With main_p set the line is parsed as a definition, and the search for a colon ends at the
  // newline, offset 14.
  EXPECT_EQ("tern: specs file malformed after 14 characters\n", fatal_text("%rename link x\n", 1));
  read_text("%x:\ny\n", 1);
  EXPECT_EQ(ctx.comp.n_compilers - 1, 43);
  EXPECT_STREQ("%x", ctx.comp.compilers[43].suffix);
}

TEST_F(SpecsFile, VerboseReadingIsTraced) {
  ctx.opts.verbose_flag = 1;
  std::string path = dir.file("file.specs");
  EXPECT_EQ("Reading specs from " + path + "\nrename spec link to old_link\n",
            read_text("%rename link old_link\n"));
}

// Every message of the reader, with the offset it counts to.
TEST_F(SpecsFile, MalformedFilesStopWithTheOffset) {
  // Syntax errors in %include report two past the place where "<" was expected: in "%include file"
  // that place is 9, hence 11. A body of one character at the very end of the text is refused, so
  // "*a:\nx" fails at 4. In the case with three newlines after "xy", scanning stops on the second
  // newline, offset 7, which cannot start a definition. A directive word needs a blank or tab
  // after it, which makes "%include<x>" unknown.
  struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"*a\n", "specs file malformed after 2 characters"},
      {"*a", "specs file malformed after 2 characters"},
      {"*a:", "specs file malformed after 3 characters"},
      {"*a:\n", "specs file malformed after 4 characters"},
      {"*a:\nx", "specs file malformed after 4 characters"},
      {"*a:\nxy\n\n\n*b:\nz\n", "specs file malformed after 7 characters"},
      {"%include <file> ", "specs %include syntax malformed after 11 characters"},
      {"%include file", "specs %include syntax malformed after 11 characters"},
      {"%include  \t<file", "specs %include syntax malformed after 13 characters"},
      {"%include ", "specs %include syntax malformed after 11 characters"},
      {"*x:\ny\n\n%include_noerr <a\n", "specs %include syntax malformed after 24 characters"},
      {"%rename 1abc x", "specs %rename syntax malformed after 8 characters"},
      {"%rename abc", "specs %rename syntax malformed after 11 characters"},
      {"%rename abc\nx", "specs %rename syntax malformed after 11 characters"},
      {"%rename abc\vx", "specs %rename syntax malformed after 11 characters"},
      {"%rename abc  9x", "specs %rename syntax malformed after 13 characters"},
      {"%rename abc ", "specs %rename syntax malformed after 12 characters"},
      {"%rename abc x \n", "specs %rename syntax malformed after 13 characters"},
      {"%rename abc x\ty", "specs %rename syntax malformed after 13 characters"},
      {"%unknown x", "specs unknown % command after 0 characters"},
      {"\n\n%include<x>", "specs unknown % command after 2 characters"},
      {"*a:\nb\n\n%include\n", "specs unknown % command after 7 characters"},
      {"%rename nosuch other", "specs nosuch spec was not found to be renamed"},
  };
  for (const auto& c : cases)
    EXPECT_EQ("tern: " + std::string(c.message) + "\n", fatal_text(c.text)) << c.text;

  // A clash of names is reported with the path of the file and without an offset.
  EXPECT_EQ("tern: " + dir.path() +
                "/file.specs: attempt to rename spec 'link' to already defined "
                "spec 'lib'\n",
            fatal_text("%rename link lib\n"));
}

// Definitions take effect as they are parsed, and a later error does not undo them.
TEST_F(SpecsFile, DefinitionsBeforeAFailureStayApplied) {
  fatal_text("*cross_compile:\n0\n\n*broken\n");
  EXPECT_STREQ("0", ctx.spec_table.cross_compile);
}

TEST_F(SpecsFile, FilesThatCannotBeReadEndTheDriver) {
  std::string missing = dir.file("missing.specs");
  EXPECT_EQ("tern: " + missing + ": No such file or directory\n", fatal_reading(missing));
  // A directory can be opened for reading, so it is the read that fails.
  EXPECT_EQ("tern: " + dir.path() + ": Is a directory\n", fatal_reading(dir.path()));
}

TEST_F(SpecsFile, RenameKeepsTheOldTextUnderTheNewName) {
  std::string link = ctx.spec_table.link_spec;
  // The reference to old_link is stored as plain text; reading a specs file does not expand it.
  read_text("%rename link old_link\n*link:\n%(old_link) -lm\n");
  EXPECT_EQ(link, value("old_link"));
  EXPECT_STREQ("%(old_link) -lm", ctx.spec_table.link_spec);
  // The new name gets a fresh record at the head, while the record of link stays bound to
  // link_spec.
  EXPECT_STREQ("old_link", ctx.spec_table.specs->name);

  EXPECT_EQ("tern: " + dir.path() +
                "/file.specs: attempt to rename spec 'link' to already defined "
                "spec 'old_link'\n",
            fatal_text("%rename link old_link\n"));
}

TEST_F(SpecsFile, RenameLeavesTheOldRecordEmpty) {
  read_text("*mine:\n-x\n\n%rename mine\tother\n");
  // Renaming copies the value to the new name and empties the old record but leaves it in the
  // list. The tab between the two names is accepted like a blank.
  spec_list* old = lookup_spec(ctx, "mine", 4);
  ASSERT_NE(nullptr, old);
  EXPECT_EQ("", value("mine"));
  EXPECT_EQ(0, old->alloc_p);
  EXPECT_EQ("-x", value("other"));
  EXPECT_EQ(1, lookup_spec(ctx, "other", 5)->alloc_p);
  // The emptied name can be defined again.
  read_text("*mine:\n-y\n");
  EXPECT_EQ("-y", value("mine"));
}

// The check for equal names comes before the check for an existing target, which would otherwise
// end the driver here. A clear alloc_p shows that set_spec did not touch the record.
TEST_F(SpecsFile, RenameOntoItselfDoesNothing) {
  std::string link = ctx.spec_table.link_spec;
  read_text("%rename link link\n");
  EXPECT_EQ(link, ctx.spec_table.link_spec);
  EXPECT_EQ(0, lookup_spec(ctx, "link", 4)->alloc_p);
}

// An included file is read with main_p clear, so its %rename works. It is read to its end before
// the outer file continues on the next line, where "after" is defined.
TEST_F(SpecsFile, IncludeReadsTheFileWithDirectives) {
  std::string inner = write_file("inner.specs", "%rename lib old_lib\n*lib:\n-lmine\n");
  read_text("%include <" + inner + ">\n*after:\n1\n");
  EXPECT_STREQ("-lmine", ctx.spec_table.lib_spec);
  EXPECT_NE("(none)", value("old_lib"));
  EXPECT_EQ("1", value("after"));
}

// The name is everything between "<" and the ">" that ends the line, so it may contain a blank.
// The second directive reads the file again, since its first reading is over by then.
TEST_F(SpecsFile, IncludedNamesAreFoundAlongTheStartFilePrefixes) {
  write_file("my file.specs", "*found:\nyes\n");
  add_prefix(ctx.paths, *ctx.host, ctx.paths.startfile_prefixes, (dir.path() + "/").c_str(),
             nullptr, PREFIX_PRIORITY_LAST, 0, 0);
  read_text("%include <my file.specs>\n%include_noerr <my file.specs>\n");
  EXPECT_EQ("yes", value("found"));
}

TEST_F(SpecsFile, MissingIncludes) {
  std::string missing = dir.file("none.specs");
  // When the search finds nothing, %include tries the name as written, and the failure to open it
  // gives this message.
  EXPECT_EQ("tern: " + missing + ": No such file or directory\n",
            fatal_text("%include <" + missing + ">\n"));

  // The noerr form goes on to the next line, and without the verbose flag it says nothing.
  EXPECT_EQ("", read_text("%include_noerr <" + missing + ">\n*x:\n1\n"));
  EXPECT_EQ("1", value("x"));
  ctx.opts.verbose_flag = 1;
  std::string err = read_text("%include_noerr <" + missing + ">\n");
  // Searched for rather than compared whole, because the verbose output also holds the notice
  // about the outer file.
  EXPECT_NE(std::string::npos, err.find("could not find specs file " + missing + "\n")) << err;
}

TEST_F(SpecsFile, IncludeLoopsAreStopped) {
  std::string self = dir.file("self.specs");
  write_file("self.specs", "*before:\n1\n\n%include <" + self + ">\n");
  // The file is loaded and its first definition applied before the nested read finds its name
  // already in the list.
  EXPECT_EQ("tern: specs file " + self + " includes itself\n", fatal_reading(self));
  EXPECT_EQ("1", value("before"));
  // The refused file was never added and the outer entry is removed as the failure unwinds, so the
  // list ends up empty and the same context can read again.
  EXPECT_TRUE(ctx.spec_table.open_specs_files.empty());

  std::string a = dir.file("a.specs");
  // The odd spelling of the path shows that names are compared in canonical form: a includes b,
  // and b includes a under another name. The message still shows the name as it was given.
  std::string b = write_file("b.specs", "%include <" + dir.path() + "/./a.specs>\n");
  write_file("a.specs", "%include <" + b + ">\n");
  EXPECT_EQ("tern: specs file " + dir.path() + "/./a.specs includes itself\n", fatal_reading(a));
  EXPECT_TRUE(ctx.spec_table.open_specs_files.empty());
}

// What counts as a loop is a file open inside itself; one that has been read to its end has left
// the list. Two appends to an undefined name start from "", giving " x" and then " x x".
TEST_F(SpecsFile, TheSameFileMayBeIncludedTwice) {
  std::string inner = write_file("inner.specs", "*count:\n+ x\n");
  read_text("%include <" + inner + ">\n%include <" + inner + ">\n");
  EXPECT_EQ(" x x", value("count"));
}

}  // namespace
}  // namespace tern
