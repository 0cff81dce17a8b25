/*
 * Checks the table of compilers, the lookup of an entry by name or language, and the splitting of
 * input names. The fixture gives each test a context with a newly filled table, and its lookup
 * helper turns the returned pointer into a table index. An expected index is therefore that of the
 * final entry, after an alias has been followed. The name-splitting test changes the context's
 * host from case to case.
 */
#include "driver/compilers.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/context.h"
#include "support/host.h"

namespace tern {
namespace {

class Compilers : public ::testing::Test {
protected:
  Compilers() {
    ctx.diag.programname = "tern";
    init_compilers(ctx);
  }

  /// The index of the entry lookup_compiler gives, or -1 for none.
  int lookup(const char* name, const char* language = nullptr) {
    // A null name gets length 0 here because strlen must not be called on it.
    compiler* cp = lookup_compiler(ctx, name, name ? strlen(name) : 0, language);
    // Compares addresses, so a copy of an entry would not pass; a pointer from elsewhere fails the
    // check after the loop and gives -1 like a null result.
    for (size_t i = 0; cp && i < ctx.comp.compilers.size(); i++)
      if (cp == &ctx.comp.compilers[i])
        return static_cast<int>(i);
    EXPECT_EQ(nullptr, cp) << "not an entry of the table";
    return -1;
  }

  driver_context ctx;
};

TEST_F(Compilers, WorkingTableIsTheBuiltinTableWithItsEnd) {
  EXPECT_EQ(43, ctx.comp.n_compilers);
  ASSERT_EQ(44u, ctx.comp.compilers.size());
  EXPECT_EQ(nullptr, ctx.comp.compilers[43].suffix);
  EXPECT_EQ(nullptr, ctx.comp.compilers[43].spec);
  // Entries 0 to 31 are the languages that are not installed. The installed ones start at 32 and
  // are listed one by one below.
  for (int i = 0; i < 32; i++) {
    const compiler& cp = ctx.comp.compilers[i];
    EXPECT_EQ('#', cp.spec[0]) << cp.suffix;
    // The flags are 0 or 1, so a sum of 0 shows that both are off.
    EXPECT_EQ(0, cp.combinable + cp.needs_preprocessing) << cp.suffix;
  }

  struct {
    int index;
    const char* suffix;
    int combinable;
    int needs_preprocessing;
  } entries[] = {
      {32, ".c", 1, 1},
      {33, "@c", 1, 1},
      {34, "-", 0, 0},
      {35, ".h", 0, 0},
      {36, "@c-header", 0, 0},
      {37, ".i", 1, 0},
      {38, "@cpp-output", 1, 0},
      {39, ".s", 1, 0},
      {40, "@assembler", 1, 0},
      {41, ".S", 1, 0},
      {42, "@assembler-with-cpp", 1, 0},
  };
  for (const auto& e : entries) {
    const compiler& cp = ctx.comp.compilers[e.index];
    EXPECT_STREQ(e.suffix, cp.suffix);
    EXPECT_EQ(nullptr, cp.cpp_spec) << e.suffix;
    EXPECT_EQ(e.combinable, cp.combinable) << e.suffix;
    EXPECT_EQ(e.needs_preprocessing, cp.needs_preprocessing) << e.suffix;
  }
}

// "foo.c" gives 33, the "@c" entry, and not 32, the ".c" alias. "foo.C" is found exactly at 10,
// before case is ignored. "X.CPP" finds ".CPP" at 11, while "x.Cpp" falls to ".cpp" at 7, because
// a suffix with capitals has to match exactly. ".c", "c" and "notes-" match nothing.
TEST_F(Compilers, NamesFindTheirEntryByExactThenCaseFreeSuffix) {
  struct {
    const char* name;
    int index;
  } cases[] = {
      {"foo.c", 33},   {"foo.C", 10}, {"foo.cc", 5}, {"FOO.CC", 5},    {"x.H", 36},
      {"x.h", 36},     {"x.S", 42},   {"x.s", 40},   {"X.I", 38},      {"x.i", 38},
      {"dir/a.s", 40}, {"x.M", 3},    {"x.m", 0},    {"x.MI", 1},      {"X.CPP", 11},
      {"x.Cpp", 7},    {"x.F90", 23}, {"x.f90", 21}, {"X.JAVA", 28},   {"a.ads", 13},
      {"-", 34},       {".c", -1},    {"c", -1},     {"data.bin", -1}, {"notes-", -1},
      {"x.sx", -1},    {"", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.index, lookup(c.name)) << c.name;
  EXPECT_EQ(-1, lookup(nullptr));
}

// A language takes precedence over the suffix, so "foo.s" as "c" gives 33. A language starting
// with "*" marks a linker input and gives no entry without a message; an unknown one, the empty
// text included, is reported.
TEST_F(Compilers, LanguagesAreLookedUpByName) {
  struct {
    const char* name;
    const char* language;
    int index;
    const char* message;
  } cases[] = {
      {"foo.c", "assembler", 40, ""},
      {"foo.s", "c", 33, ""},
      {"-", "c", 33, ""},
      {"x", "c-header", 36, ""},
      {"x", "cpp-output", 38, ""},
      {"foo.c", "*", -1, ""},
      {"foo.c", "*anything", -1, ""},
      {"foo.c", "c++", -1, "tern: language c++ not recognized\n"},
      {"foo.c", "C", -1, "tern: language C not recognized\n"},
      {"foo.c", "", -1, "tern: language  not recognized\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(c.index, lookup(c.name, c.language)) << c.language;
    EXPECT_EQ(c.message, ::testing::internal::GetCapturedStderr()) << c.language;
  }
  // The reports about unknown languages print a message but leave error_count alone.
  EXPECT_EQ(0, ctx.diag.error_count);
}

TEST_F(Compilers, AddedEntriesComeFirstAndKeepEarlierEntriesInPlace) {
  // Taken before the table grows, to show afterwards that the entry has not moved.
  compiler* c_entry = &ctx.comp.compilers[33];
  add_compiler(ctx, ".c", "mine %i");
  add_compiler(ctx, ".zz", "@nolang");
  // Enough entries to make the deque allocate more storage, where a vector would have moved its
  // elements.
  for (int i = 0; i < 200; i++)
    add_compiler(ctx, ".pad", "pad");
  // Two entries and 200 fillers on top of the 43 built-in ones, so the closing null entry is now
  // at index 245.
  EXPECT_EQ(43 + 202, ctx.comp.n_compilers);
  EXPECT_EQ(c_entry, &ctx.comp.compilers[33]);
  EXPECT_EQ(nullptr, ctx.comp.compilers[ctx.comp.n_compilers].spec);

  // The added ".c" entry at 43 hides the built-in one at 32. The language "c" still gives 33,
  // since it is looked up as "@c".
  EXPECT_EQ(43, lookup("x.c"));
  EXPECT_EQ(33, lookup("x", "c"));
  ::testing::internal::CaptureStderr();
  // The suffix is found, but its alias names a language without an entry, so the lookup reports
  // that and gives nothing.
  EXPECT_EQ(-1, lookup("a.zz"));
  EXPECT_EQ("tern: language nolang not recognized\n", ::testing::internal::GetCapturedStderr());
}

struct input_case {
  const host_values* host;
  const char* name;
  const char* basename;
  const char* suffix;
  // Counts the basename without its last dot and suffix: 12 for "sub\name.tar.gz", where ".tar"
  // still belongs to the name.
  int basename_length;
};

// The same name can split differently: a backslash separates directories and "c:" is a drive on
// the Windows host, while both are ordinary characters on the Linux host. "c:x" thus has length 1
// on the first and 3 on the second.
TEST_F(Compilers, SetInputSplitsTheNameOnEachHost) {
  const input_case cases[] = {
      {&linux_host, "foo.c", "foo.c", "c", 3},
      {&linux_host, "dir/sub\\name.tar.gz", "sub\\name.tar.gz", "gz", 12},
      {&windows_host, "dir/sub\\name.tar.gz", "name.tar.gz", "gz", 8},
      {&linux_host, "c:x", "c:x", "", 3},
      {&windows_host, "c:x", "x", "", 1},
      {&windows_host, "c:\\dir\\x.s", "x.s", "s", 1},
      {&windows_host, "a\\b/c.d", "c.d", "d", 1},
      {&linux_host, ".profile", ".profile", "", 8},
      {&linux_host, "dir/.a.b", ".a.b", "b", 2},
      {&linux_host, "a.", "a.", "", 1},
      {&linux_host, "dir/", "", "", 0},
      {&windows_host, "dir\\", "", "", 0},
      {&linux_host, "", "", "", 0},
      {&windows_host, "x", "x", "", 1},
  };
  for (const input_case& c : cases) {
    ctx.host = c.host;
    // Set beforehand so that the check for 0 below proves that set_input clears it.
    ctx.comp.input_stat_set = 1;
    set_input(ctx, c.name);
    std::string where = std::string(c.host->name) + " " + c.name;
    // Compares pointers, not texts: the context must keep the caller's name and not a copy.
    EXPECT_EQ(c.name, ctx.comp.input_filename) << where;
    EXPECT_EQ(static_cast<int>(strlen(c.name)), ctx.comp.input_filename_length) << where;
    EXPECT_STREQ(c.basename, ctx.comp.input_basename) << where;
    EXPECT_STREQ(c.suffix, ctx.comp.input_suffix) << where;
    EXPECT_EQ(c.basename_length, ctx.comp.basename_length) << where;
    EXPECT_EQ(static_cast<int>(strlen(c.basename)), ctx.comp.suffixed_basename_length) << where;
    EXPECT_EQ(0, ctx.comp.input_stat_set) << where;
  }
}

}  // namespace
}  // namespace tern
