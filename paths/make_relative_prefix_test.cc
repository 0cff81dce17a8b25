/*
 * Tests the splitting of paths and the relocation built on it, under the Linux and the Windows
 * value sets. The parameterised tests run once for each set; those for relocation place a program
 * in a temporary tree and let lrealpath resolve it. The drive-letter tests pass their own
 * canonicalize function instead, so they need no such files. Results pass through malloced_text,
 * which frees them and turns null into "(null)", so that a missing relocation compares as plain
 * text.
 */
#include "paths/make_relative_prefix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "paths/lrealpath.h"
#include "paths/path_test_support.h"
#include "support/safe_ctype.h"

namespace tern {
namespace {

using testing::scoped_env;
using testing::temp_tree;

// Owns one malloc'ed string. Copying is deleted because two owners would free the same block
// twice; str() returns its own copy, which outlives the owner.
struct malloced_text {
  char* text;
  explicit malloced_text(char* t) : text(t) {}
  ~malloced_text() { free(text); }
  malloced_text(const malloced_text&) = delete;
  malloced_text& operator=(const malloced_text&) = delete;
  std::string str() const { return text ? text : "(null)"; }
};

// The relocation as a text, "(null)" for none.
std::string relocated(const char* progname, const char* bin, const char* prefix,
                      const host_values& h, canonicalize_fn canonicalize = lrealpath) {
  return malloced_text(make_relative_prefix(progname, bin, prefix, h, canonicalize)).str();
}

// Expected paths go through lrealpath as well, so they get the same link resolution and case
// folding as the results.
std::string canonical(const std::string& path, const host_values& h) {
  return malloced_text(lrealpath(path.c_str(), h)).str();
}

class SplitDirectories : public ::testing::TestWithParam<const host_values*> {};

TEST_P(SplitDirectories, CutsAfterEveryRunOfSeparators) {
  const host_values& h = *GetParam();
  struct row {
    const char* name;
    std::vector<std::string> on_linux;
    std::vector<std::string> on_windows;
  };
  // The sets differ where a backslash or a drive appears: "a\b/c" has two elements on Linux, where
  // the backslash is an ordinary character, and three on Windows.
  const row rows[] = {
      {"/usr/local/bin/avr-tern",
       {"/", "usr/", "local/", "bin/", "avr-tern"},
       {"/", "usr/", "local/", "bin/", "avr-tern"}},
      {"usr//lib/", {"usr//", "lib/"}, {"usr//", "lib/"}},
      {"//x", {"//", "x"}, {"//", "x"}},
      {"", {}, {}},
      {"name", {"name"}, {"name"}},
      {"a\\b/c", {"a\\b/", "c"}, {"a\\", "b/", "c"}},
      {"c:\\tools\\avr\\bin\\", {"c:\\tools\\avr\\bin\\"}, {"c:\\", "tools\\", "avr\\", "bin\\"}},
      {"c://x", {"c://", "x"}, {"c:/", "/", "x"}},  // the drive and its one separator
  };
  for (const row& r : rows) {
    const std::vector<std::string>& expected = h.has_drive_letters ? r.on_windows : r.on_linux;
    // Starts at -1, which no element count can equal, so a call that never writes the count is
    // noticed.
    int count = -1;
    char** dirs = split_directories(r.name, &count, h);
    ASSERT_NE(nullptr, dirs) << r.name;
    std::vector<std::string> got;
    for (char** d = dirs; *d; d++)
      got.push_back(*d);
    // These checks do not end the test on a mismatch, so the array is still freed below.
    EXPECT_EQ(expected, got) << r.name;
    EXPECT_EQ(static_cast<int>(expected.size()), count) << r.name;
    free_split_directories(dirs);
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, SplitDirectories, ::testing::Values(&linux_host, &windows_host),
                         testing::host_name);

// Real programs in a temporary tree, canonicalised by the host routine of
// each value set (the Windows set folds case).
class MakeRelativePrefix : public ::testing::TestWithParam<const host_values*> {
protected:
  // The members are initialised in this order and depend on it: the tree must exist before the
  // program is made in it, and the program's directory before bin_dir can be resolved.
  const host_values& h = *GetParam();
  temp_tree tree;
  std::string program = tree.program("inst/bin/avr-tern");
  // The canonical program directory with its final separator.
  std::string bin_dir = canonical(tree.path("inst/bin"), h) + "/";
};

TEST_P(MakeRelativePrefix, StandsToTheProgramAsPrefixToBinPrefix) {
  struct row {
    const char* bin_prefix;
    const char* prefix;
    const char* expected_after_bin_dir;  // null: no relocation
  };
  // In the second row the configured paths share "/" and "p/", which leaves "q/" and "bin/" to
  // climb out of, hence two "../". When prefix equals bin_prefix or lies below it, nothing is left
  // to climb.
  const row rows[] = {
      {"/p/bin/", "/p/lib/tern/", "../lib/tern/"},
      {"/p/q/bin/", "/p/lib/tern/", "../../lib/tern/"},
      {"/p/bin/", "/p/bin/", ""},
      {"/p/bin/", "/p/bin/sub/", "sub/"},
      {"p/bin/", "q/lib/", nullptr},  // no directory in common
      {"/p/bin/", "p/lib/", nullptr},
  };
  for (const row& r : rows) {
    std::string expected = r.expected_after_bin_dir ? bin_dir + r.expected_after_bin_dir : "(null)";
    EXPECT_EQ(expected, relocated(program.c_str(), r.bin_prefix, r.prefix, h))
        << r.bin_prefix << " " << r.prefix;
  }
}

TEST_P(MakeRelativePrefix, NullWhenInTheConfiguredPlaceOrAnArgumentIsMissing) {
  std::string lib = bin_dir + "../lib/tern/";
  // The program's own directory serves as bin_prefix, so every element matches and null comes back
  // before prefix is even split.
  EXPECT_EQ("(null)", relocated(program.c_str(), bin_dir.c_str(), lib.c_str(), h));
  EXPECT_EQ("(null)", relocated(nullptr, "/p/bin/", "/p/lib/", h));
  EXPECT_EQ("(null)", relocated(program.c_str(), nullptr, "/p/lib/", h));
  EXPECT_EQ("(null)", relocated(program.c_str(), "/p/bin/", nullptr, h));
}

TEST_P(MakeRelativePrefix, BareNameIsLookedUpAlongPath) {
  // The first element lacks the program, the second has a directory of its
  // name (never a program), the third has it.
  tree.dir("empty");
  tree.dir("decoy/avr-tern");
  std::string real_bin = tree.dir("real/bin");
  // With the Windows set only the suffixed file exists, so the lookup must fail on the bare name
  // and then succeed with the suffix added.
  std::string program_file = *h.executable_suffix ? "real/bin/avr-tern.exe" : "real/bin/avr-tern";
  tree.program(program_file);
  std::string path = testing::with_list_separator(
      tree.path("empty") + "|" + tree.path("decoy") + "|" + real_bin, h);
  scoped_env env("PATH", path.c_str());
  std::string expected = canonical(real_bin, h) + "/../lib/tern/";
  EXPECT_EQ(expected, relocated("avr-tern", "/p/bin/", "/p/lib/tern/", h));
}

TEST_P(MakeRelativePrefix, BareNameNotFoundIsTakenRelativeToTheCurrentDirectory) {
  // Only the suffixed name exists: found on Windows, not on Linux.
  tree.program("only-suffixed/avr-tern.exe");
  std::string path = tree.path("only-suffixed");
  scoped_env env("PATH", path.c_str());
  testing::scoped_cwd cwd(tree.dir("elsewhere"));
  // On Linux the lookup hands back the bare name, which does not resolve in "elsewhere" either.
  // Its only element is dropped as the program name, so the result has no directory in front and
  // starts with "../".
  std::string got = relocated("avr-tern", "/p/bin/", "/p/lib/tern/", h);
  if (*h.executable_suffix)
    EXPECT_EQ(canonical(path, h) + "/../lib/tern/", got);
  else
    EXPECT_EQ("../lib/tern/", got);
}

TEST_P(MakeRelativePrefix, EmptyPathElementIsTheCurrentDirectory) {
  testing::scoped_cwd cwd(tree.path("inst/bin"));
  // The list begins with a separator, so its first element is empty and the program is found as
  // "./avr-tern" in the directory entered above.
  scoped_env env("PATH", testing::with_list_separator("|/nonexistent-dir", h).c_str());
  EXPECT_EQ(bin_dir + "../lib/tern/", relocated("avr-tern", "/p/bin/", "/p/lib/tern/", h));
}

INSTANTIATE_TEST_SUITE_P(Hosts, MakeRelativePrefix, ::testing::Values(&linux_host, &windows_host),
                         testing::host_name);

TEST(MakeRelativeDirPrefix, EveryComponentOfTheDirectoryCounts) {
  temp_tree tree;
  std::string lib = canonical(tree.dir("x/lib/tern"), linux_host);
  // Cutting "/lib/tern" off the resolved path gives the resolved root, from which the expected
  // texts are built.
  std::string root = lib.substr(0, lib.size() - strlen("/lib/tern"));
  auto dir_relocated = [](const std::string& dir, const char* from, const char* prefix) {
    return malloced_text(make_relative_dir_prefix(dir.c_str(), from, prefix, linux_host)).str();
  };
  // The configured paths share "/" and "p/" only, as "lib/" differs from "libexec/". Comparison
  // stops there, so the "tern/" that ends both does not count and two "../" are needed.
  EXPECT_EQ(root + "/lib/tern/../../libexec/tern/",
            dir_relocated(lib + "/", "/p/lib/tern/", "/p/libexec/tern/"));
  // A missing final separator makes no difference.
  EXPECT_EQ(root + "/lib/tern/../../libexec/tern/",
            dir_relocated(lib, "/p/lib/tern/", "/p/libexec/tern/"));
  // The configured directory itself relocates nothing.
  EXPECT_EQ("(null)", dir_relocated(lib, (lib + "/").c_str(), "/p/libexec/tern/"));
}

// Windows paths with drive letters, through a stand-in for the host's
// full-path routine: it makes the path absolute on drive c:, turns "/" into
// "\" and folds case, without touching the file system.
char* windows_full_path(const char* path, const host_values& h) {
  std::string full = is_absolute_path(path, h) ? path : std::string("c:\\work\\") + path;
  for (char& c : full)
    c = c == '/' ? '\\' : to_lower(c);
  // The result must come from malloc, because relocate frees it.
  return strdup(full.c_str());
}

TEST(MakeRelativePrefixWindows, FullPathComesBackLowerCasedWithBackslashes) {
  const char* bin = "d:/Bramble-20070525/bin/";
  const char* lib = "d:/Bramble-20070525/lib/tern/";
  struct row {
    const char* progname;
    const char* expected;
  };
  // Each result keeps the folded, backslashed directory of the program, while "../" and the tail
  // from lib keep forward slashes. bin and lib share their first two elements, so one "../" is
  // enough. The relative name in the last row is first placed under "c:\work\".
  const row rows[] = {
      {"C:/Tools/AVR/bin/avr-tern.exe", "c:\\tools\\avr\\bin\\../lib/tern/"},
      // The configured place itself: the folded full path differs from the
      // configured text, so a relocation naming the same directory results.
      {"d:/Bramble-20070525/bin/avr-tern.exe", "d:\\bramble-20070525\\bin\\../lib/tern/"},
      {"tools\\bin\\avr-tern.exe", "c:\\work\\tools\\bin\\../lib/tern/"},
  };
  for (const row& r : rows)
    EXPECT_EQ(r.expected, relocated(r.progname, bin, lib, windows_host, windows_full_path))
        << r.progname;
}

TEST(MakeRelativePrefixWindows, UnfoldedConfiguredPlaceGivesNull) {
  auto unchanged = [](const char* path, const host_values&) { return strdup(path); };
  EXPECT_EQ("(null)", relocated("d:/Bramble-20070525/bin/avr-tern.exe", "d:/Bramble-20070525/bin/",
                                "d:/Bramble-20070525/lib/tern/", windows_host, unchanged));
  // The program's directory has four elements and the configured one three, so the test for the
  // same place is skipped and the relocation goes ahead.
  EXPECT_EQ("/opt/a/bin/../lib/tern/",
            relocated("/opt/a/bin/x", "/p/bin/", "/p/lib/tern/", windows_host, unchanged));
  EXPECT_EQ("(null)",
            relocated("/opt/a/bin/x", "/opt/a/bin/", "/opt/a/lib/tern/", windows_host, unchanged));
}

}  // namespace
}  // namespace tern
