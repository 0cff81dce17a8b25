/*
 * Checks the prefix lists by comparing their contents and order, and the lookups by creating files
 * in temporary trees. The main fixture clears the environment variables that feed the lists, so
 * results depend on the test's own settings. Tests with a host parameter run once with Linux
 * values and once with Windows values on the same machine, which covers separators, drive letters
 * and the executable suffix without a second platform. Lists are flattened by entries() where the
 * flags and priorities matter and by texts() where the directories alone do.
 */
#include "paths/prefixes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "paths/path_test_support.h"
#include "paths/prefix.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/host.h"

namespace tern {
namespace {

using testing::scoped_env;
using testing::temp_tree;

// Holds one list entry by value, so that a whole list can be compared with == and a failure shows
// the fields through operator<<. Mind the order when writing expected rows: os_multilib stands
// before priority here, unlike in prefix_list.
struct entry_view {
  std::string prefix;
  int require_machine_suffix;
  int os_multilib;
  int priority;
  bool operator==(const entry_view&) const = default;
};

std::ostream& operator<<(std::ostream& os, const entry_view& e) {
  return os << "{" << e.prefix << " rms=" << e.require_machine_suffix << " os=" << e.os_multilib
            << " prio=" << e.priority << "}";
}

std::vector<entry_view> entries(const path_prefix& list) {
  std::vector<entry_view> out;
  for (const prefix_list* pl = list.plist; pl; pl = pl->next)
    out.push_back({pl->prefix, pl->require_machine_suffix, pl->os_multilib, pl->priority});
  return out;
}

std::vector<std::string> texts(const path_prefix& list) {
  std::vector<std::string> out;
  for (const prefix_list* pl = list.plist; pl; pl = pl->next)
    out.push_back(pl->prefix);
  return out;
}

std::string canonical(const std::string& path) { return std::filesystem::canonical(path); }

// A driver whose environment holds none of the variables the lists read.
class Prefixes : public ::testing::Test {
protected:
  scoped_env tern_root{"TERN_ROOT", nullptr};
  scoped_env hostkit_root{"HOSTKIT_ROOT", nullptr};
  scoped_env exec_prefix{"TERN_EXEC_PREFIX", nullptr};
  scoped_env compiler_path{"COMPILER_PATH", nullptr};
  scoped_env library_path{"LIBRARY_PATH", nullptr};
  scoped_env lpath{"LPATH", nullptr};
  temp_tree tree;
  const host_values& h = build_host;
  path_state paths;
  diagnostics_state diag;
  const char* system_root = nullptr;  // no --sysroot
  const char* cross_compile = "1";    // a cross driver: LIBRARY_PATH and LPATH are not read

  // Kept out of the fixture's setup because null suffixes are a case of their own: lookups and
  // search lists then consider plain entries only.
  void set_suffixes() {
    paths.machine_suffix = "avr/4.1.2/";
    paths.just_machine_suffix = "avr/";
  }
};

class AbsolutePath : public ::testing::TestWithParam<const host_values*> {};

TEST_P(AbsolutePath, SeparatorOrDriveMakesAPathAbsolute) {
  const host_values& h = *GetParam();
  struct row {
    const char* path;
    bool on_linux;
    bool on_windows;
  };
  // Under Windows values "\dir" and "c:x" are absolute, and so is "1:x", so the character before
  // the colon need not be a letter. The lone "c" and the empty text cover paths too short to hold
  // a drive and a colon.
  const row rows[] = {
      {"/usr/lib", true, true}, {"\\dir", false, true}, {"c:x", false, true},
      {"c:\\x", false, true},   {"1:x", false, true},   {"c", false, false},
      {"", false, false},       {"lib/", false, false}, {"./x", false, false},
  };
  for (const row& r : rows)
    EXPECT_EQ(h.has_drive_letters ? r.on_windows : r.on_linux, is_absolute_path(r.path, h))
        << r.path;
}

INSTANTIATE_TEST_SUITE_P(Hosts, AbsolutePath, ::testing::Values(&linux_host, &windows_host),
                         testing::host_name);

TEST_F(Prefixes, BOptionEntriesComeFirstAndEqualPrioritiesKeepTheirOrder) {
  path_prefix& list = paths.exec_prefixes;
  // The additions alternate between the two priorities, so the order comes out right only if a
  // B_OPT entry goes in front of the LAST ones and yet behind earlier B_OPT ones.
  add_prefix(paths, h, list, "last1/", nullptr, PREFIX_PRIORITY_LAST, 0, 0);
  add_prefix(paths, h, list, "b1/", nullptr, PREFIX_PRIORITY_B_OPT, 0, 0);
  add_prefix(paths, h, list, "last2/", nullptr, PREFIX_PRIORITY_LAST, 2, 1);
  add_prefix(paths, h, list, "b2-longest/", nullptr, PREFIX_PRIORITY_B_OPT, 0, 0);
  std::vector<entry_view> expected = {
      {"b1/", 0, 0, PREFIX_PRIORITY_B_OPT},
      {"b2-longest/", 0, 0, PREFIX_PRIORITY_B_OPT},
      {"last1/", 0, 0, PREFIX_PRIORITY_LAST},
      {"last2/", 2, 1, PREFIX_PRIORITY_LAST},
  };
  EXPECT_EQ(expected, entries(list));
  // The longest text is "b2-longest/" with 11 characters. It was added last, so max_len is shown
  // to follow later additions.
  EXPECT_EQ(11, list.max_len);
  EXPECT_TRUE(texts(paths.startfile_prefixes).empty());
}

TEST_F(Prefixes, StoredTextIsTheUpdatedPath) {
  paths.std_prefix = "/moved";
  std::string exec = std::string(configured_prefix) + "/lib/tern/";
  add_prefix(paths, h, paths.startfile_prefixes, exec.c_str(), "TERN", PREFIX_PRIORITY_LAST, 0, 0);
  add_prefix(paths, h, paths.startfile_prefixes, exec.c_str(), nullptr, PREFIX_PRIORITY_LAST, 0, 0);
  EXPECT_EQ((std::vector<std::string>{"/moved/lib/tern/", exec}), texts(paths.startfile_prefixes));
}

class SplitPathList : public ::testing::TestWithParam<const host_values*> {};

TEST_P(SplitPathList, EveryElementCountsAndGetsASeparator) {
  const host_values& h = *GetParam();
  struct row {
    const char* value;  // "|" stands for the host's list separator
    std::vector<std::string> on_linux;
    std::vector<std::string> on_windows;
  };
  // Empty elements in front, in the middle and at the end each count as "./". Under Linux values
  // the backslash of "d\" is an ordinary character, so a slash is still added after it.
  const row rows[] = {
      {"a||b", {"a/", "./", "b/"}, {"a/", "./", "b/"}},
      {"x|", {"x/", "./"}, {"x/", "./"}},
      {"|x", {"./", "x/"}, {"./", "x/"}},
      {"", {"./"}, {"./"}},
      {"d/", {"d/"}, {"d/"}},
      // A final backslash separates only on Windows (where it is then stored as "/").
      {"d\\", {"d\\/"}, {"d/"}},
      {"/opt/x|rel", {"/opt/x/", "rel/"}, {"/opt/x/", "rel/"}},
  };
  for (const row& r : rows) {
    path_state paths;
    std::string value = testing::with_list_separator(r.value, h);
    split_path_list(paths, h, value.c_str(), {&paths.exec_prefixes, &paths.include_prefixes}, 1);
    const std::vector<std::string>& expected = h.has_drive_letters ? r.on_windows : r.on_linux;
    EXPECT_EQ(expected, texts(paths.exec_prefixes)) << r.value;
    EXPECT_EQ(expected, texts(paths.include_prefixes)) << r.value;
    for (const prefix_list* pl = paths.exec_prefixes.plist; pl; pl = pl->next) {
      EXPECT_EQ(PREFIX_PRIORITY_LAST, pl->priority);
      EXPECT_EQ(0, pl->require_machine_suffix);
      EXPECT_EQ(1, pl->os_multilib);
    }
  }
}

TEST(SplitPathListWindows, ElementsWithDrivesAreKept) {
  const host_values& h = windows_host;
  path_state paths;
  // The Windows list separator is ";", so the colon after a drive letter does not cut the element.
  // Backslashes are stored as slashes, and "d:/x/" gets no second separator.
  split_path_list(paths, h, "c:\\avr\\bin;d:/x/", {&paths.exec_prefixes}, 0);
  EXPECT_EQ((std::vector<std::string>{"c:/avr/bin/", "d:/x/"}), texts(paths.exec_prefixes));
}

INSTANTIATE_TEST_SUITE_P(Hosts, SplitPathList, ::testing::Values(&linux_host, &windows_host),
                         testing::host_name);

TEST_F(Prefixes, SysrootedPrefixGoesUnderTheRootWithTheCompilerKey) {
  paths.std_prefix = "/moved";
  // With no root, "/lib/" goes in as it is: it does not begin with the configured prefix, so the
  // key has nothing to replace.
  add_sysrooted_prefix(paths, h, diag, system_root, paths.startfile_prefixes, "/lib/", "HOSTKIT",
                       PREFIX_PRIORITY_LAST, 0, 1);
  system_root = "R";
  add_sysrooted_prefix(paths, h, diag, system_root, paths.startfile_prefixes, "/lib/", "HOSTKIT",
                       PREFIX_PRIORITY_LAST, 0, 1);
  paths.target_sysroot_suffix = "/avr5";
  add_sysrooted_prefix(paths, h, diag, system_root, paths.startfile_prefixes, "/usr/lib/",
                       "HOSTKIT", PREFIX_PRIORITY_LAST, 0, 1);
  // A root that is the configured prefix shows that the key became "TERN".
  system_root = configured_prefix;
  paths.target_sysroot_suffix = nullptr;
  {
    scoped_env hostkit("HOSTKIT_ROOT", "/hostkit");
    // With HOSTKIT_ROOT set, keeping the passed key would give "/hostkit/lib/"; the expected
    // "/moved/lib/" comes from std_prefix through the "TERN" key.
    add_sysrooted_prefix(paths, h, diag, system_root, paths.startfile_prefixes, "/lib/", "HOSTKIT",
                         PREFIX_PRIORITY_LAST, 0, 1);
  }
  std::vector<entry_view> expected = {
      {"/lib/", 0, 1, PREFIX_PRIORITY_LAST},
      {"R/lib/", 0, 1, PREFIX_PRIORITY_LAST},
      {"R/avr5/usr/lib/", 0, 1, PREFIX_PRIORITY_LAST},
      {"/moved/lib/", 0, 1, PREFIX_PRIORITY_LAST},
  };
  EXPECT_EQ(expected, entries(paths.startfile_prefixes));
}

TEST_F(Prefixes, SysrootedPrefixMustBeAbsolute) {
  // fatal ends the process with status 1, so the call needs a death test, which runs it in a child
  // process.
  EXPECT_EXIT(add_sysrooted_prefix(paths, h, diag, system_root, paths.startfile_prefixes, "lib/",
                                   "HOSTKIT", PREFIX_PRIORITY_LAST, 0, 1),
              ::testing::ExitedWithCode(1), "system path 'lib/' is not absolute");
}

TEST_F(Prefixes, PlainInstallationGivesTheConfiguredLists) {
  // argv0 lies in the configured program directory, so there is nothing to relocate: both prefixes
  // stay null, std_prefix is left alone and nothing is exported.
  std::string argv0 = std::string(configured_bindir_prefix) + "avr-tern-not-installed";
  add_initial_prefixes(paths, h, cross_compile, argv0.c_str());
  EXPECT_EQ(nullptr, paths.tern_exec_prefix);
  EXPECT_EQ(nullptr, paths.tern_libexec_prefix);
  EXPECT_STREQ(configured_prefix, paths.std_prefix);
  EXPECT_EQ(nullptr, getenv("TERN_EXEC_PREFIX"));
  EXPECT_EQ(nullptr, paths.exec_prefixes.plist);
  add_standard_prefixes(paths, h);

  // tooldir_prefix keeps its ".." pieces, while the stored entries have gone through update_path,
  // which may drop some depending on which directories exist on this machine. That is why the
  // expected tool entries below are computed with the same call.
  std::string tool = std::string(configured_exec_prefix) + "avr/4.1.2/../../../../avr/";
  std::vector<entry_view> exec = {
      {standard_libexec_prefix, 1, 0, PREFIX_PRIORITY_LAST},
      {standard_libexec_prefix, 2, 0, PREFIX_PRIORITY_LAST},
      {configured_exec_prefix, 2, 0, PREFIX_PRIORITY_LAST},
      {"/usr/libexec/tern/", 2, 0, PREFIX_PRIORITY_LAST},
      {"/usr/lib/tern/", 2, 0, PREFIX_PRIORITY_LAST},
      {update_path(paths, h, (tool + "bin/").c_str(), "HOSTKIT"), 0, 0, PREFIX_PRIORITY_LAST},
  };
  std::vector<entry_view> startfile = {
      {configured_exec_prefix, 1, 0, PREFIX_PRIORITY_LAST},
      {"/usr/lib/tern/", 1, 0, PREFIX_PRIORITY_LAST},
      {update_path(paths, h, (tool + "lib/").c_str(), "HOSTKIT"), 0, 1, PREFIX_PRIORITY_LAST},
  };
  EXPECT_EQ(exec, entries(paths.exec_prefixes));
  EXPECT_EQ(startfile, entries(paths.startfile_prefixes));
  EXPECT_EQ(nullptr, paths.include_prefixes.plist);
  EXPECT_EQ(tool, paths.tooldir_prefix);
}

TEST_F(Prefixes, MovedInstallationIsFoundFromTheProgramPath) {
  // The program sits in inst/bin, so the prefixes start from there: bin + "/../lib/tern/" for the
  // library directory and bin + "/../libexec/tern/" for the programs.
  std::string argv0 = tree.program("inst/bin/avr-tern");
  std::string bin = canonical(tree.path("inst/bin"));
  add_initial_prefixes(paths, h, cross_compile, argv0.c_str());
  EXPECT_EQ(bin + "/../lib/tern/", paths.tern_exec_prefix);
  EXPECT_EQ(bin + "/../libexec/tern/", paths.tern_libexec_prefix);
  // The installation root, not the library directory, is what children see.
  EXPECT_EQ(bin + "/..", paths.std_prefix);
  EXPECT_EQ(bin + "/..", getenv("TERN_EXEC_PREFIX"));
  add_standard_prefixes(paths, h);

  // The first ".." follows the existing bin directory, so removal stops there and the later ".."
  // pieces stay, although lib/tern/avr/4.1.2 was not created in the tree.
  std::string tool = bin + "/../lib/tern/avr/4.1.2/../../../../avr/";
  // The tool directory appears twice: once from tern_exec_prefix with no key, and once from the
  // configured prefix, which "HOSTKIT" relocates to the same place through std_prefix.
  std::vector<entry_view> exec = {
      {bin + "/../libexec/tern/", 0, 0, PREFIX_PRIORITY_LAST},
      {bin + "/../libexec/tern/", 1, 0, PREFIX_PRIORITY_LAST},
      {bin + "/../libexec/tern/", 2, 0, PREFIX_PRIORITY_LAST},
      {bin + "/../lib/tern/", 2, 0, PREFIX_PRIORITY_LAST},
      {"/usr/libexec/tern/", 2, 0, PREFIX_PRIORITY_LAST},
      {"/usr/lib/tern/", 2, 0, PREFIX_PRIORITY_LAST},
      {tool + "bin/", 0, 0, PREFIX_PRIORITY_LAST},
      {tool + "bin/", 0, 0, PREFIX_PRIORITY_LAST},
  };
  std::vector<entry_view> startfile = {
      {bin + "/../lib/tern/", 0, 0, PREFIX_PRIORITY_LAST},
      {bin + "/../lib/tern/", 1, 0, PREFIX_PRIORITY_LAST},
      {"/usr/lib/tern/", 1, 0, PREFIX_PRIORITY_LAST},
      {tool + "lib/", 0, 1, PREFIX_PRIORITY_LAST},
      {tool + "lib/", 0, 1, PREFIX_PRIORITY_LAST},
  };
  EXPECT_EQ(exec, entries(paths.exec_prefixes));
  EXPECT_EQ(startfile, entries(paths.startfile_prefixes));
}

TEST_F(Prefixes, ExecPrefixFromTheEnvironmentNamesTheLibraryDirectory) {
  std::string root = canonical(tree.dir("x"));
  tree.dir("x/lib/tern");
  std::string exec_prefix = root + "/lib/tern/";
  // The field is filled in directly because add_initial_prefixes looks at it and not at the
  // environment variable. The argv0 below names an unrelated place, to show that it plays no part
  // once the prefix is given.
  paths.tern_exec_prefix = exec_prefix.c_str();
  add_initial_prefixes(paths, h, cross_compile, "/anywhere/bin/avr-tern");
  EXPECT_EQ(root + "/lib/tern/", paths.tern_exec_prefix);
  // Two steps up from root + "/lib/tern/" lead back to root, so libexec is reached through
  // "../../". Those pieces stay because x/lib/tern exists in the tree.
  EXPECT_EQ(root + "/lib/tern/../../libexec/tern/", paths.tern_libexec_prefix);
  EXPECT_EQ(root, paths.std_prefix);
  EXPECT_EQ(root, getenv("TERN_EXEC_PREFIX"));
  EXPECT_EQ((std::vector<std::string>{root + "/lib/tern/../../libexec/tern/"}),
            texts(paths.exec_prefixes));
  EXPECT_EQ((std::vector<std::string>{root + "/lib/tern/"}), texts(paths.startfile_prefixes));
}

TEST_F(Prefixes, ExecPrefixThatIsTheConfiguredOneAddsNoProgramDirectory) {
  // Nothing moves in this case: the programs' prefix comes back null and exec_prefixes gets no
  // entry. The start-file entry is added all the same, and cutting "/lib/tern/" off the text gives
  // configured_prefix again.
  paths.tern_exec_prefix = configured_exec_prefix;
  add_initial_prefixes(paths, h, cross_compile, "/anywhere/bin/avr-tern");
  EXPECT_EQ(nullptr, paths.tern_libexec_prefix);
  EXPECT_STREQ(configured_prefix, paths.std_prefix);
  EXPECT_EQ(nullptr, paths.exec_prefixes.plist);
  EXPECT_EQ((std::vector<std::string>{configured_exec_prefix}), texts(paths.startfile_prefixes));
}

TEST_F(Prefixes, ShortExecPrefixKeepsItsWholeTextAsRoot) {
  // Only a text longer than "/lib/tern/" loses that ending.
  paths.tern_exec_prefix = "/lib/tern/";
  add_initial_prefixes(paths, h, cross_compile, "/anywhere/bin/avr-tern");
  EXPECT_STREQ("/lib/tern/", paths.std_prefix);
  // Lacking the final slash, this text does not match the ending either and is kept whole. The
  // same state can serve twice because std_prefix is simply replaced.
  paths.tern_exec_prefix = "/r/lib/tern";
  add_initial_prefixes(paths, h, cross_compile, "/anywhere/bin/avr-tern");
  EXPECT_STREQ("/r/lib/tern", paths.std_prefix);
}

TEST_F(Prefixes, BOptionsPrecedeCompilerPathReadBeforeThem) {
  std::string value = testing::with_list_separator("cp1|cp2/", h);
  scoped_env cp("COMPILER_PATH", value.c_str());
  // COMPILER_PATH is read here, before the -B entries are added, yet those end up in front:
  // insertion goes by priority first, and by time only among equals.
  add_initial_prefixes(paths, h, cross_compile,
                       (std::string(configured_bindir_prefix) + "avr-tern-x").c_str());
  add_prefix(paths, h, paths.exec_prefixes, "b1/", nullptr, PREFIX_PRIORITY_B_OPT, 0, 0);
  add_prefix(paths, h, paths.exec_prefixes, "b2/", nullptr, PREFIX_PRIORITY_B_OPT, 0, 0);
  add_standard_prefixes(paths, h);
  std::vector<std::string> exec = texts(paths.exec_prefixes);
  ASSERT_GE(exec.size(), 5u);
  EXPECT_EQ((std::vector<std::string>{"b1/", "b2/", "cp1/", "cp2/"}),
            std::vector<std::string>(exec.begin(), exec.begin() + 4));
  EXPECT_EQ(standard_libexec_prefix, exec[4]);
  EXPECT_EQ((std::vector<std::string>{"cp1/", "cp2/"}), texts(paths.include_prefixes));
}

TEST_F(Prefixes, LibraryPathsAreReadOnlyByANativeDriver) {
  scoped_env lib("LIBRARY_PATH", "lp");
  scoped_env l("LPATH", "l2");
  struct row {
    const char* cross_compile;
    std::vector<std::string> startfile;
  };
  // "0x" is there because only the first character of cross_compile is looked at. LIBRARY_PATH is
  // read before LPATH, so "lp/" comes ahead of "l2/".
  const row rows[] = {{"1", {}}, {"0", {"lp/", "l2/"}}, {"0x", {"lp/", "l2/"}}};
  for (const row& r : rows) {
    path_state native;
    add_initial_prefixes(native, h, r.cross_compile,
                         (std::string(configured_bindir_prefix) + "avr-tern-x").c_str());
    EXPECT_EQ(r.startfile, texts(native.startfile_prefixes)) << r.cross_compile;
    for (const prefix_list* pl = native.startfile_prefixes.plist; pl; pl = pl->next)
      EXPECT_EQ(1, pl->os_multilib);
  }
}

// Lookups in a temporary tree under both value sets (the Windows set tries
// the executable suffix first).
class FindAFile : public ::testing::TestWithParam<const host_values*> {
protected:
  const host_values& h = *GetParam();
  temp_tree tree;
  path_state paths;

  FindAFile() {
    paths.machine_suffix = "avr/4.1.2/";
    paths.just_machine_suffix = "avr/";
  }
  // A found path relative to the tree, "(null)" for none.
  std::string relative(const char* found) {
    if (!found)
      return "(null)";
    // Found texts start with the tree's root, which the rows cannot know in advance. A path
    // outside the tree is returned whole, so a wrong hit shows up in the failure message.
    std::string root = tree.root() + "/";
    std::string text = found;
    return text.compare(0, root.size(), root) == 0 ? text.substr(root.size()) : text;
  }
  // The slash is appended because add_prefix does not supply one, and lookups join the stored
  // directory and the name directly.
  void add(const char* dir, int require_machine_suffix, int os_multilib) {
    add_prefix(paths, h, paths.exec_prefixes, tree.dir(dir).append("/").c_str(), nullptr,
               PREFIX_PRIORITY_LAST, require_machine_suffix, os_multilib);
  }
};

TEST_P(FindAFile, CandidatesOfOneEntryInOrder) {
  struct row {
    int require_machine_suffix;
    std::vector<std::string> programs;  // "dir:" makes a directory
    const char* on_linux;
    const char* on_windows;
  };
  // Value 0 tries the machine and version directory and then the plain one, skipping "p/avr/"; 1
  // stops after the first; 2 goes on to "p/avr/" but not to "p/". With an executable suffix each
  // directory is tried with ".exe" first, so a suffixed file in a later directory still loses to a
  // bare one in an earlier directory.
  const row rows[] = {
      {0, {"p/avr/4.1.2/as", "p/avr/as", "p/as"}, "p/avr/4.1.2/as", "p/avr/4.1.2/as"},
      {0, {"p/avr/as", "p/as"}, "p/as", "p/as"},
      {1, {"p/avr/4.1.2/as", "p/as"}, "p/avr/4.1.2/as", "p/avr/4.1.2/as"},
      {1, {"p/avr/as", "p/as"}, "(null)", "(null)"},
      {2, {"p/avr/as", "p/as"}, "p/avr/as", "p/avr/as"},
      {2, {"p/as"}, "(null)", "(null)"},
      {0, {"p/avr/4.1.2/as", "p/avr/4.1.2/as.exe"}, "p/avr/4.1.2/as", "p/avr/4.1.2/as.exe"},
      {0, {"p/as.exe"}, "(null)", "p/as.exe"},
      {2, {"p/avr/as.exe", "p/avr/4.1.2/as"}, "p/avr/4.1.2/as", "p/avr/4.1.2/as"},
      // A directory is never a program.
      {0, {"dir:p/avr/4.1.2/as", "dir:p/avr/4.1.2/as.exe", "p/as"}, "p/as", "p/as"},
  };
  for (const row& r : rows) {
    temp_tree local;
    path_state c;
    c.machine_suffix = "avr/4.1.2/";
    c.just_machine_suffix = "avr/";
    add_prefix(c, h, c.exec_prefixes, local.dir("p").append("/").c_str(), nullptr,
               PREFIX_PRIORITY_LAST, r.require_machine_suffix, 0);
    for (const std::string& p : r.programs)
      if (p.starts_with("dir:"))
        local.dir(p.substr(4));
      else
        local.program(p);
    const char* found = find_a_file(c, h, c.exec_prefixes, "as", ACCESS_EXECUTE, nullptr);
    std::string got = found ? std::string(found).substr(local.root().size() + 1) : "(null)";
    EXPECT_EQ(h.has_drive_letters ? r.on_windows : r.on_linux, got)
        << "rms " << r.require_machine_suffix << ", first " << r.programs[0];
  }
}

TEST_P(FindAFile, EarlierEntryWinsOverALaterEntrysBetterCandidate) {
  // Directory order outranks the kind of candidate: the plain file in "one" ends the search before
  // the versioned file in "two" is looked at.
  add("one", 0, 0);
  add("two", 0, 0);
  tree.program("one/as");
  tree.program("two/avr/4.1.2/as");
  EXPECT_EQ("one/as",
            relative(find_a_file(paths, h, paths.exec_prefixes, "as", ACCESS_EXECUTE, nullptr)));
}

// A program is looked up once per run; a new exec prefix (as from -B) makes the next lookup
// search again.
TEST_P(FindAFile, ProgramLookupIsRememberedUntilTheExecPrefixesChange) {
  add("two", 0, 0);
  std::string later = tree.program("two/as");
  EXPECT_EQ("two/as", relative(find_program(paths, h, "as")));
  EXPECT_EQ("(null)", relative(find_program(paths, h, "ld")));
  // The tree changes behind the map's back, and the unchanged answers prove that they come from
  // found_programs: "as" is still reported though its file is gone, and "ld" is still missing
  // though it now exists.
  tree.program("two/ld");
  unlink(later.c_str());
  EXPECT_EQ("two/as", relative(find_program(paths, h, "as")));
  EXPECT_EQ("(null)", relative(find_program(paths, h, "ld")));
  tree.program("one/as");
  // The new entry clears the map, so both names are searched again: "as" is found in the directory
  // now in front, and "ld" turns up where it was put earlier.
  add_prefix(paths, h, paths.exec_prefixes, tree.dir("one").append("/").c_str(), nullptr,
             PREFIX_PRIORITY_B_OPT, 0, 0);
  EXPECT_EQ("one/as", relative(find_program(paths, h, "as")));
  EXPECT_EQ("two/ld", relative(find_program(paths, h, "ld")));
}

TEST_P(FindAFile, ReadLookupsTryNoExecutableSuffix) {
  add("p", 0, 0);
  // Read mode tries no suffix even under Windows values, so "specs.exe" must not be taken for
  // "specs".
  tree.file("p/specs.exe");
  EXPECT_EQ("(null)",
            relative(find_a_file(paths, h, paths.exec_prefixes, "specs", ACCESS_READ, nullptr)));
  tree.file("p/specs");
  EXPECT_EQ("p/specs",
            relative(find_a_file(paths, h, paths.exec_prefixes, "specs", ACCESS_READ, nullptr)));
}

TEST_P(FindAFile, AbsoluteNameIsCheckedAsItIs) {
  add("p", 0, 0);
  std::string suffixed = tree.program("abs/as.exe");
  std::string bare = tree.path("abs/as");
  // A program is placed below the prefix at the absolute path without its first slash, so joining
  // the two would find it. The null answer shows that the list is not consulted and that the
  // existing "abs/as.exe" is not tried.
  tree.program("p/avr/4.1.2/" + bare.substr(1));
  EXPECT_EQ("(null)", relative(find_a_file(paths, h, paths.exec_prefixes, bare.c_str(),
                                           ACCESS_EXECUTE, nullptr)));
  tree.program("abs/as");
  EXPECT_EQ("abs/as", relative(find_a_file(paths, h, paths.exec_prefixes, bare.c_str(),
                                           ACCESS_EXECUTE, nullptr)));
  // The host's own check: an absolute directory passes for a program.
  std::string dir = tree.dir("abs/dir");
  EXPECT_EQ("abs/dir", relative(find_a_file(paths, h, paths.exec_prefixes, dir.c_str(),
                                            ACCESS_EXECUTE, nullptr)));
}

TEST_P(FindAFile, VariantDirectoriesReplaceTheName) {
  struct row {
    const char* multilib_dir;
    const char* multilib_os_dir;
    int os_multilib;
    const char* file;
    bool found;
  };
  // Under the versioned directory multilib_dir applies whatever os_multilib says. Under the bare
  // prefix os_multilib picks the OS directory instead, where "." means the prefix itself. A null
  // multilib_dir leaves the plain name in the machine directories.
  const row rows[] = {
      {"avr5", "os5", 0, "p/avr/4.1.2/avr5/libc.a", true},
      {"avr5", "os5", 1, "p/avr/4.1.2/avr5/libc.a", true},
      {"avr5", "os5", 0, "p/avr5/libc.a", true},
      {"avr5", "os5", 1, "p/avr5/libc.a", false},  // the plain prefix uses the OS directory
      {"avr5", "os5", 1, "p/os5/libc.a", true},
      {"avr5", "os5", 0, "p/libc.a", false},
      {"avr5", ".", 1, "p/libc.a", true},
      {"avr5", ".", 1, "p/avr/4.1.2/avr5/libc.a", true},
      {"avr5", nullptr, 0, "p/libc.a", true},  // no OS directory: no variant at all
      {"avr5", nullptr, 0, "p/avr5/libc.a", false},
      {nullptr, "os5", 0, "p/avr/4.1.2/libc.a", true},
      {nullptr, "os5", 1, "p/os5/libc.a", true},
  };
  for (const row& r : rows) {
    temp_tree local;
    path_state c;
    c.machine_suffix = "avr/4.1.2/";
    const multilib_dirs multilib{r.multilib_dir, r.multilib_os_dir};
    add_prefix(c, h, c.startfile_prefixes, local.dir("p").append("/").c_str(), nullptr,
               PREFIX_PRIORITY_LAST, 0, r.os_multilib);
    std::string file = local.file(r.file);
    const char* found = find_a_file(c, h, c.startfile_prefixes, "libc.a", ACCESS_READ, &multilib);
    EXPECT_EQ(r.found ? file : "(null)", found ? found : "(null)")
        << r.file << " os_multilib " << r.os_multilib;
    // Without the multilib flag only the plain name is looked for.
    const char* plain = find_a_file(c, h, c.startfile_prefixes, "libc.a", ACCESS_READ, nullptr);
    // A lookup with no variant reaches just these two places; just_machine_suffix is left null
    // here, so "p/avr/" is not searched.
    bool plain_file =
        std::string(r.file) == "p/libc.a" || std::string(r.file) == "p/avr/4.1.2/libc.a";
    EXPECT_EQ(plain_file, plain != nullptr) << r.file;
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, FindAFile, ::testing::Values(&linux_host, &windows_host),
                         testing::host_name);

TEST_F(Prefixes, FindFileTriesTheVariantFirstAndFallsBackToTheName) {
  set_suffixes();
  std::string p = tree.dir("p") + "/";
  add_prefix(paths, h, paths.startfile_prefixes, p.c_str(), nullptr, PREFIX_PRIORITY_LAST, 0, 1);
  multilib_dirs multilib;
  // Each file created below improves the answer: the bare name while nothing exists, then the
  // plain file, which still serves while the variant directory lacks one, and last the variant's
  // own file.
  EXPECT_STREQ("libc.a", find_file(paths, h, multilib, "libc.a"));
  std::string plain = tree.file("p/libc.a");
  EXPECT_EQ(plain, find_file(paths, h, multilib, "libc.a"));
  multilib.multilib_dir = "avr5";
  multilib.multilib_os_dir = "avr5";
  EXPECT_EQ(plain, find_file(paths, h, multilib, "libc.a"));
  std::string variant = tree.file("p/avr5/libc.a");
  EXPECT_EQ(variant, find_file(paths, h, multilib, "libc.a"));
}

class SearchList : public ::testing::TestWithParam<const host_values*> {};

TEST_P(SearchList, WritesTheDirectoriesEachEntryIsSearchedWith) {
  const host_values& h = *GetParam();
  path_state paths;
  EXPECT_STREQ("LIBRARY_PATH=",
               build_search_list(paths, h, paths.startfile_prefixes, "LIBRARY_PATH", 1));
  add_prefix(paths, h, paths.exec_prefixes, "/a/", nullptr, PREFIX_PRIORITY_LAST, 1, 0);
  add_prefix(paths, h, paths.exec_prefixes, "/b/", nullptr, PREFIX_PRIORITY_LAST, 2, 0);
  add_prefix(paths, h, paths.exec_prefixes, "/c/", nullptr, PREFIX_PRIORITY_LAST, 0, 0);
  // Before the suffixes are set only plain entries are written.
  EXPECT_STREQ("=/c/", build_search_list(paths, h, paths.exec_prefixes, "", 0));
  paths.machine_suffix = "avr/4.1.2/";
  paths.just_machine_suffix = "avr/";
  // "/a/" has value 1 and adds one directory, "/b/" has 2 and adds two, "/c/" has 0 and adds the
  // versioned one and itself. None of them is created, and both check_dir values must give the
  // same text.
  std::string expected = testing::with_list_separator(
      "COMPILER_PATH=/a/avr/4.1.2/|/b/avr/4.1.2/|/b/avr/|/c/avr/4.1.2/|/c/", h);
  for (int check_dir : {0, 1})
    EXPECT_EQ(expected,
              build_search_list(paths, h, paths.exec_prefixes, "COMPILER_PATH", check_dir));
}

INSTANTIATE_TEST_SUITE_P(Hosts, SearchList, ::testing::Values(&linux_host, &windows_host),
                         testing::host_name);

TEST_F(Prefixes, PutenvFromPrefixesExportsTheSearchList) {
  // Holds the variable for the length of the test, because putenv_from_prefixes writes to the
  // process environment.
  scoped_env saved("TERN_TEST_SEARCH", nullptr);
  set_suffixes();
  add_prefix(paths, h, paths.exec_prefixes, "/a/", nullptr, PREFIX_PRIORITY_LAST, 0, 0);
  putenv_from_prefixes(paths, h, paths.exec_prefixes, "TERN_TEST_SEARCH");
  EXPECT_STREQ("/a/avr/4.1.2/:/a/", getenv("TERN_TEST_SEARCH"));
}

TEST_F(Prefixes, AccessCheckNeverTakesADirectoryForAProgram) {
  std::string program = tree.program("prog");
  // Mode 0644 sets no execute bit, so the program check fails on this file while the existence
  // check passes.
  std::string data = tree.file("data", 0644);
  std::string dir = tree.dir("dir");
  std::string missing = tree.path("missing");
  struct row {
    const std::string& path;
    int mode;
    int expected;
  };
  const row rows[] = {
      {program, ACCESS_EXECUTE, 0}, {program, ACCESS_READ, 0},    {data, ACCESS_EXECUTE, -1},
      {data, ACCESS_EXISTS, 0},     {dir, ACCESS_EXECUTE, -1},    {dir, ACCESS_READ, 0},
      {dir, ACCESS_EXISTS, 0},      {missing, ACCESS_EXISTS, -1}, {missing, ACCESS_EXECUTE, -1},
  };
  for (const row& r : rows)
    EXPECT_EQ(r.expected, access_check(r.path.c_str(), r.mode)) << r.path << " mode " << r.mode;
}

TEST_F(Prefixes, IsDirectoryAsksTheFileSystemOnlyForTheLinker) {
  std::string dir = tree.dir("d/sub");
  tree.file("d/file");
  std::string d = tree.path("d");
  struct row {
    std::string part1;
    const char* part2;
    int linker;
    bool expected;
  };
  // "/usr/" + "lib" and "/usr/" + "lib/" name the same excluded directory, since the missing slash
  // is added before the comparison. The first row shows that linker 0 gives true without asking
  // the disk, and "d/file" fails because "file/." cannot be reached.
  const row rows[] = {
      {"nonexistent", "", 0, true}, {"nonexistent", "", 1, false}, {d + "/", "sub", 1, true},
      {d, "/sub/", 1, true},        {d + "/", "file", 1, false},   {d + "/", "", 1, true},
      {"/lib/", "", 1, false},  // searched by the linker anyway
      {"/usr/", "lib", 1, false},   {"/usr/", "lib/", 1, false},   {"/", "", 1, true},
  };
  for (const row& r : rows)
    EXPECT_EQ(r.expected, is_directory(r.part1.c_str(), r.part2, r.linker))
        << r.part1 << " + " << r.part2 << " linker " << r.linker;
  // Two empty parts mean the current directory, so the test moves into one that is known to exist.
  testing::scoped_cwd cwd(dir);
  EXPECT_TRUE(is_directory("", "", 1));
}

}  // namespace
}  // namespace tern
