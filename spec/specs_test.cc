/*
 * Drives the list of named specs through its whole life: the first init_spec or set_spec builds
 * it, later set_spec calls change or add entries, and lookup_spec and print_specs read it back.
 * Everything hangs off ctx.spec_table, which holds the head of the list and also the variables
 * that the built-in entries write to, so a test can set by name and check the variable. Which of
 * init_spec and set_spec comes first matters, because only a list built by init_spec gets the
 * extra spec and the assembler prefix. Each test starts from a fresh ctx.
 */
#include "spec/specs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/context.h"
#include "driver/multilib.h"
#include "spec/specs_test_fixture.h"

namespace tern {
namespace {

using NamedSpecs = SpecsFixture;

// Follows the links from the head, so the result shows list order: the newest added name first,
// then the built-ins.
std::vector<std::string> list_names(const driver_context& ctx) {
  std::vector<std::string> names;
  for (const spec_list* sl = ctx.spec_table.specs; sl; sl = sl->next)
    names.emplace_back(sl->name);
  return names;
}

// The order counts as well as the names: tests compare the whole vector with the list, and
// print_specs writes entries in the same order. The extra spec crt_hostkit is left out because
// only init_spec adds it.
const std::vector<std::string> builtin_names = {"asm",
                                                "asm_debug",
                                                "asm_final",
                                                "asm_options",
                                                "invoke_as",
                                                "cpp",
                                                "cpp_options",
                                                "cpp_debug_options",
                                                "cpp_unique_options",
                                                "trad_capable_cpp",
                                                "front1",
                                                "front1_options",
                                                "front1plus",
                                                "link_tern_c_sequence",
                                                "link_shield",
                                                "endfile",
                                                "link",
                                                "lib",
                                                "pwwrap",
                                                "pwlib",
                                                "libtern",
                                                "startfile",
                                                "switches_need_spaces",
                                                "cross_compile",
                                                "version",
                                                "multilib",
                                                "multilib_defaults",
                                                "multilib_extra",
                                                "multilib_matches",
                                                "multilib_exclusions",
                                                "multilib_options",
                                                "linker",
                                                "link_libtern",
                                                "md_exec_prefix",
                                                "md_startfile_prefix",
                                                "md_startfile_prefix_1",
                                                "startfile_prefix_spec",
                                                "sysroot_spec",
                                                "sysroot_suffix_spec",
                                                "sysroot_hdrs_suffix_spec"};

// A lookup does not build the table as a side effect; on a null head it just finds nothing.
TEST_F(NamedSpecs, NothingIsFoundBeforeTheTableExists) {
  EXPECT_EQ(nullptr, ctx.spec_table.specs);
  EXPECT_EQ(nullptr, lookup_spec(ctx, "asm", 3));
}

TEST_F(NamedSpecs, InitSpecLinksBuiltinsThenExtraSpecsOnce) {
  ::testing::internal::CaptureStderr();
  init_spec(ctx);
  // The second call must find the list already there and leave it alone; otherwise names would
  // appear twice and the assembler prefix would be repeated.
  init_spec(ctx);
  EXPECT_EQ("", ::testing::internal::GetCapturedStderr());

  std::vector<std::string> expected = builtin_names;
  // Extra specs come after the last built-in, not at the head where set_spec puts new names.
  expected.push_back("crt_hostkit");
  EXPECT_EQ(expected, list_names(ctx));
  // The prefix is put in front only once.
  EXPECT_STREQ("--traditional-format %{mmcu=*:-mmcu=%*}", ctx.spec_table.asm_spec);
  // init_spec turns the unset asm_debug into empty text; when set_spec builds the list instead,
  // the variable stays null.
  EXPECT_STREQ("", ctx.spec_table.asm_debug);
  EXPECT_EQ(value("startfile"), "%(crt_hostkit)");
}

// The message belongs to building the list, not to the call, so two calls print it once.
TEST_F(NamedSpecs, InitSpecSaysSoWhenVerbose) {
  ctx.opts.verbose_flag = 1;
  ::testing::internal::CaptureStderr();
  init_spec(ctx);
  init_spec(ctx);
  EXPECT_EQ("Using built-in specs.\n", ::testing::internal::GetCapturedStderr());
}

// Each built-in name writes the variable the rest of the driver reads.
TEST_F(NamedSpecs, EveryBuiltinNameIsBoundToItsVariable) {
  spec_table_state& t = ctx.spec_table;
  // Holds the address of each variable, so the loop reads what set_spec stored rather than an old
  // pointer. The names can differ from the variables: "version" writes compiler_version and
  // "multilib" writes multilib_select.
  const std::vector<std::pair<const char*, const char**>> bindings = {
      {"asm", &t.asm_spec},
      {"asm_debug", &t.asm_debug},
      {"asm_final", &t.asm_final_spec},
      {"asm_options", &t.asm_options},
      {"invoke_as", &t.invoke_as},
      {"cpp", &t.cpp_spec},
      {"cpp_options", &t.cpp_options},
      {"cpp_debug_options", &t.cpp_debug_options},
      {"cpp_unique_options", &t.cpp_unique_options},
      {"trad_capable_cpp", &t.trad_capable_cpp},
      {"front1", &t.front1_spec},
      {"front1_options", &t.front1_options},
      {"front1plus", &t.front1plus_spec},
      {"link_tern_c_sequence", &t.link_tern_c_sequence_spec},
      {"link_shield", &t.link_shield_spec},
      {"endfile", &t.endfile_spec},
      {"link", &t.link_spec},
      {"lib", &t.lib_spec},
      {"pwwrap", &t.pwwrap_spec},
      {"pwlib", &t.pwlib_spec},
      {"libtern", &t.libtern_spec},
      {"startfile", &t.startfile_spec},
      {"switches_need_spaces", &t.switches_need_spaces},
      {"cross_compile", &t.cross_compile},
      {"version", &t.compiler_version},
      {"multilib", &t.multilib_select},
      {"multilib_defaults", &t.multilib_defaults},
      {"multilib_extra", &t.multilib_extra},
      {"multilib_matches", &t.multilib_matches},
      {"multilib_exclusions", &t.multilib_exclusions},
      {"multilib_options", &t.multilib_options},
      {"linker", &t.linker_name_spec},
      {"link_libtern", &t.link_libtern_spec},
      {"md_exec_prefix", &t.md_exec_prefix},
      {"md_startfile_prefix", &t.md_startfile_prefix},
      {"md_startfile_prefix_1", &t.md_startfile_prefix_1},
      {"startfile_prefix_spec", &t.startfile_prefix_spec},
      {"sysroot_spec", &t.sysroot_spec},
      {"sysroot_suffix_spec", &t.sysroot_suffix_spec},
      {"sysroot_hdrs_suffix_spec", &t.sysroot_hdrs_suffix_spec},
  };
  // Makes a new built-in spec fail here until it gets a row of its own.
  ASSERT_EQ(static_cast<size_t>(n_static_specs), bindings.size());
  init_spec(ctx);
  for (const auto& [name, variable] : bindings) {
    // Each text contains its name, so a variable bound to the wrong entry cannot pass by holding
    // the same value.
    std::string text = std::string("value of ") + name;
    set_spec(ctx, name, text.c_str());
    EXPECT_EQ(text, *variable) << name;
  }
  // Setting an existing name must reuse its entry: 40 built-ins and the one extra spec still make
  // 41.
  EXPECT_EQ(builtin_names.size() + 1, list_names(ctx).size());
}

// Appending needs a "+" as the very first character and white space right after it. The "+" is
// dropped and the white space kept, so "+ -lm" on "-lc" gives "-lc -lm", while "+-lm" and " + -lm"
// replace the value as they stand.
TEST_F(NamedSpecs, PlusAndWhiteSpaceAppendsEverythingElseReplaces) {
  struct {
    const char* spec;
    const char* result;
  } cases[] = {
      {"+ -lm", "-lc -lm"},   {"+\t-lm", "-lc\t-lm"},
      {"+\n-lm", "-lc\n-lm"}, {"+\r-lm", "-lc\r-lm"},
      {"+\v-lm", "-lc\v-lm"}, {"+\f-lm", "-lc\f-lm"},
      {"+-lm", "+-lm"},       {"+", "+"},
      {"-lm", "-lm"},         {"", ""},
      {" + -lm", " + -lm"},
  };
  init_spec(ctx);
  for (const auto& c : cases) {
    // Puts the value back before each case; without a leading "+" this replaces whatever the
    // previous case left.
    set_spec(ctx, "lib", "-lc");
    set_spec(ctx, "lib", c.spec);
    EXPECT_EQ(c.result, value("lib")) << c.spec;
  }
  // Appending to empty text keeps the separator too: "" becomes " -la", then " -la -lb", with the
  // leading space.
  set_spec(ctx, "lib", "");
  set_spec(ctx, "lib", "+ -la");
  set_spec(ctx, "lib", "+ -lb");
  EXPECT_STREQ(" -la -lb", ctx.spec_table.lib_spec);
}

TEST_F(NamedSpecs, SetSpecKeepsACopyAndMarksItAllocated) {
  init_spec(ctx);
  spec_list* sl = lookup_spec(ctx, "cross_compile", 13);
  ASSERT_NE(nullptr, sl);
  EXPECT_EQ(0, sl->alloc_p);
  // A writable array, so that the test can change the caller's text after the call and see that
  // the stored value does not follow.
  char text[] = "0";
  set_spec(ctx, "cross_compile", text);
  text[0] = 'X';
  EXPECT_STREQ("0", ctx.spec_table.cross_compile);
  // The entry found before the call is the one updated, so pointers from lookup_spec survive a
  // set_spec on that name.
  EXPECT_EQ(1, sl->alloc_p);
}

TEST_F(NamedSpecs, NewNamesGoToTheHeadAndLookupComparesTheWholeName) {
  init_spec(ctx);
  set_spec(ctx, "my_opts", "-O2");
  // "li" begins both "link" and "lib", yet it must become a new entry and leave those two alone.
  set_spec(ctx, "li", "short");
  std::vector<std::string> names = list_names(ctx);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ("li", names[0]);
  EXPECT_EQ("my_opts", names[1]);
  EXPECT_EQ("asm", names[2]);

  // Only the first len bytes of the name are looked at.
  spec_list* sl = lookup_spec(ctx, "linker_name", 6);
  ASSERT_NE(nullptr, sl);
  EXPECT_STREQ("linker", sl->name);
  // Length 4 cuts "linker" to "link", which must find the entry of exactly that name and not the
  // longer "linker".
  EXPECT_STREQ("link", lookup_spec(ctx, "linker", 4)->name);
  // A mere prefix of a name is no match: "lin" begins "link" but finds nothing.
  EXPECT_EQ(nullptr, lookup_spec(ctx, "lin", 3));
  EXPECT_EQ("-O2", value("my_opts"));
}

// A main specs file read before the built-in table is in place: no extra
// specs, no assembler prefix, no value for asm_debug.
TEST_F(NamedSpecs, SetSpecBeforeInitSpecLinksOnlyTheBuiltins) {
  set_spec(ctx, "cross_compile", "0");
  EXPECT_EQ(builtin_names, list_names(ctx));
  EXPECT_STREQ("%{mmcu=*:-mmcu=%*}", ctx.spec_table.asm_spec);
  EXPECT_EQ(nullptr, ctx.spec_table.asm_debug);
  // The fixture's value() gives "(none)" for a missing entry, so the empty text shows that the
  // entry exists and only its variable is null.
  EXPECT_EQ("", value("asm_debug"));

  // A spec without a value reads as the empty text, also when appended to.
  set_spec(ctx, "asm_debug", "+ -g");
  EXPECT_STREQ(" -g", ctx.spec_table.asm_debug);

  // With the list already built, init_spec returns without adding the extra spec or the prefix.
  init_spec(ctx);
  EXPECT_EQ(nullptr, lookup_spec(ctx, "crt_hostkit", 11));
  EXPECT_STREQ("%{mmcu=*:-mmcu=%*}", ctx.spec_table.asm_spec);
}

TEST_F(NamedSpecs, PrintSpecsWritesTheListThenTheLinkCommand) {
  init_spec(ctx);
  // The line break inside the value must be printed as it is; only the blank line after the value
  // ends an entry.
  set_spec(ctx, "my_opts", "-O2\n-g");
  // The link command has no entry in the list; print_specs takes it from this variable and writes
  // it last.
  ctx.spec_table.link_command_spec = "ld %o";
  ::testing::internal::CaptureStdout();
  print_specs(ctx);
  std::string out = ::testing::internal::GetCapturedStdout();
  // Position 0 ties the text to the start of the output. An empty value still gets its own line,
  // hence three line breaks after "*asm_debug:".
  EXPECT_EQ(0u, out.find("*my_opts:\n-O2\n-g\n\n*asm:\n--traditional-format %{mmcu=*:-mmcu=%*}\n\n"
                         "*asm_debug:\n\n\n*asm_final:\n\n\n"));
  const std::string tail = "*link_command:\nld %o\n\n";
  // Guards the subtraction below, which would wrap around for output shorter than the tail.
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(tail, out.substr(out.size() - tail.size()));

  // A null link command leaves out the whole entry, heading included.
  ctx.spec_table.link_command_spec = nullptr;
  ::testing::internal::CaptureStdout();
  print_specs(ctx);
  EXPECT_EQ(std::string::npos, ::testing::internal::GetCapturedStdout().find("*link_command:"));
}

// Finds the expected text from the path of this source file, two levels up, so the source tree
// must be present when the test runs. A file that cannot be opened is recorded as a failure, and
// the caller goes on with empty text.
std::string expected_dumpspecs() {
  std::filesystem::path path = std::filesystem::path(__FILE__).parent_path().parent_path() /
                               "tests" / "blackbox" / "expected" / "dumpspecs.txt";
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole built-in table as "-dumpspecs" prints it, line by line so that a
// difference shows where it is.
TEST_F(NamedSpecs, DumpspecsPrintsTheBuiltinTableExactly) {
  build_multilib_texts(ctx);
  init_spec(ctx);
  ::testing::internal::CaptureStdout();
  print_specs(ctx);
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string expected = expected_dumpspecs();

  std::istringstream got_lines(out), expected_lines(expected);
  std::string got_line, expected_line;
  int line = 0;
  // Runs over the expected lines only, so surplus output passes the loop and is caught by the
  // comparison of the whole texts after it. That one also sees a missing final line break, which
  // getline hides.
  while (std::getline(expected_lines, expected_line)) {
    line++;
    ASSERT_TRUE(std::getline(got_lines, got_line)) << "output ends before line " << line;
    ASSERT_EQ(expected_line, got_line) << "line " << line;
  }
  EXPECT_EQ(expected, out);
}

}  // namespace
}  // namespace tern
