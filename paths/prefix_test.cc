/*
 * Checks relocation against the real process environment and a temporary directory tree. The
 * fixture unsets the variables that translate_name reads for the two keys, and tests then set
 * std_prefix or a scoped variable to steer one step of the lookup. Parent pieces are tried with
 * existing and missing directories, because their removal depends on what the file system answers
 * and not on the text alone.
 */
#include "paths/prefix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "paths/path_test_support.h"
#include "paths/prefixes.h"
#include "support/build_settings.h"
#include "support/xmalloc.h"

namespace tern {
namespace {

using testing::scoped_env;

// Both root variables start unset because a KEY_ROOT value wins over std_prefix and would hide
// what a test puts there. TERN_EXEC_PREFIX is held as well, since set_std_prefix writes it to the
// process environment, where later tests would see it.
class Relocation : public ::testing::Test {
protected:
  scoped_env tern_root{"TERN_ROOT", nullptr};
  scoped_env hostkit_root{"HOSTKIT_ROOT", nullptr};
  scoped_env exec_prefix{"TERN_EXEC_PREFIX", nullptr};
  testing::temp_tree tree;
  const host_values* host = &build_host;
  path_state paths;

  std::string translated(const char* name) {
    // translate_name frees its argument when it replaces a key, so it gets a heap copy, and the
    // result is freed here in either case.
    char* result = translate_name(paths.std_prefix, *host, xstrdup(name));
    std::string text = result;
    free(result);
    return text;
  }
  const char* save(const std::string& text) { return paths.texts.copy0(text.data(), text.size()); }
  std::string configured(const char* rest) { return std::string(configured_prefix) + rest; }
};

TEST_F(Relocation, SetStdPrefixKeepsTheGivenLengthAndExportsIt) {
  // The first eight characters are "/opt/avr"; the remaining "/lib/tern/" must not reach the
  // variable.
  set_std_prefix(paths, "/opt/avr/lib/tern/", 8);
  EXPECT_STREQ("/opt/avr", paths.std_prefix);
  EXPECT_STREQ("/opt/avr", getenv("TERN_EXEC_PREFIX"));
}

TEST_F(Relocation, KeysFollowTheirRootVariableThenStdPrefix) {
  std::string root = tree.dir("inst");
  paths.std_prefix = save(root);
  std::string exec = configured("/lib/tern/");
  EXPECT_EQ(root + "/lib/tern/", update_path(paths, *host, exec.c_str(), "TERN"));
  EXPECT_EQ(root + "/lib/tern/", update_path(paths, *host, exec.c_str(), "HOSTKIT"));
  {
    scoped_env hostkit("HOSTKIT_ROOT", "E:/tools");
    EXPECT_STREQ("E:/tools/lib/tern/", update_path(paths, *host, exec.c_str(), "HOSTKIT"));
    EXPECT_EQ(root + "/lib/tern/", update_path(paths, *host, exec.c_str(), "TERN"));
  }
  {
    scoped_env var("TERN_TEST_INSTALL", "/from/var");
    EXPECT_STREQ("/from/var/lib/tern/",
                 update_path(paths, *host, exec.c_str(), "$TERN_TEST_INSTALL"));
  }
  // The prefix alone is relocated as well.
  EXPECT_EQ(root, update_path(paths, *host, configured_prefix, "TERN"));
}

TEST_F(Relocation, OnlyWholeConfiguredPrefixWithAKeyIsRelocated) {
  paths.std_prefix = "/relocated";
  // The configured prefix followed by "x" shares the leading characters but names a different
  // directory, so it must come back unchanged.
  std::string lookalike = configured("x/lib/");
  std::string exec = configured("/lib/tern/");
  EXPECT_EQ(lookalike, update_path(paths, *host, lookalike.c_str(), "TERN"));
  EXPECT_EQ(exec, update_path(paths, *host, exec.c_str(), nullptr));
  EXPECT_STREQ("/usr/lib/tern/", update_path(paths, *host, "/usr/lib/tern/", "HOSTKIT"));
}

TEST_F(Relocation, UnsearchableParentPiecesAreRemoved) {
  tree.dir("sub");
  tree.dir("lib");
  const std::string t = tree.root();
  struct row {
    std::string path;
    std::string expected;
  };
  const row rows[] = {
      {t + "/missing/../lib/", t + "/lib/"},
      {t + "/sub/../lib/", t + "/sub/../lib/"},  // a searchable directory stays
      {t + "/a/b/../../c/", t + "/c/"},
      {t + "/missing/./../y/", t + "/y/"},
      {t + "/missing//..//y", t + "/y"},
      {t + "/sub/../missing/../lib/", t + "/sub/../missing/../lib/"},  // stops at the first kept
      {t + "/missing/../sub/../lib/", t + "/sub/../lib/"},
      {t + "/missing/..", t + "/missing/.."},  // ".." needs a separator after it
      {t + "/missing/x../y", t + "/missing/x../y"},
      {"../../x", "../../x"},
      {"/../x", "/../x"},
  };
  for (const row& r : rows)
    EXPECT_EQ(r.expected, update_path(paths, *host, r.path.c_str(), nullptr)) << r.path;
}

TEST_F(Relocation, ParentPieceOfARelocatedDirectoryStaysWhenItsDirectoryExists) {
  std::string bin = tree.dir("inst/bin");
  paths.std_prefix = save((bin + "/.."));
  std::string exec = configured("/lib/tern/");
  EXPECT_EQ(bin + "/../lib/tern/", update_path(paths, *host, exec.c_str(), "HOSTKIT"));
  // Now the bin directory is missing, so "gone/bin/../lib/tern/" loses "bin/../" and becomes
  // "gone/lib/tern/".
  paths.std_prefix = save(tree.path("gone/bin/.."));
  EXPECT_EQ(tree.path("gone/lib/tern/"), update_path(paths, *host, exec.c_str(), "HOSTKIT"));
}

TEST_F(Relocation, BackslashesBecomeSlashesOnlyWhereTheySeparate) {
  EXPECT_STREQ("a\\b\\", update_path(paths, *host, "a\\b\\", nullptr));
  host = &windows_host;
  EXPECT_STREQ("a/b/", update_path(paths, *host, "a\\b\\", nullptr));
  // The missing piece is cut while the backslashes are still in place; what is left, c:\x\y\, is
  // converted afterwards.
  EXPECT_STREQ("c:/x/y/", update_path(paths, *host, "c:\\x\\missing\\..\\y\\", nullptr));
}

TEST_F(Relocation, TranslateNameReplacesLeadingKeys) {
  paths.std_prefix = "/std";
  scoped_env var("TERN_TEST_DIR", "/from/var");
  scoped_env unset_var("TERN_TEST_UNSET", nullptr);
  EXPECT_EQ("/std/lib", translated("@TERN/lib"));
  EXPECT_EQ("/std", translated("@TERN"));
  EXPECT_EQ("/from/var/a", translated("$TERN_TEST_DIR/a"));
  EXPECT_EQ(configured("/a"), translated("$TERN_TEST_UNSET/a"));
  EXPECT_EQ("plain/@TERN", translated("plain/@TERN"));
  {
    scoped_env root("TERN_ROOT", "C:/avr/");
    EXPECT_EQ("C:/avr//lib/tern/", translated("@TERN/lib/tern/"));
  }
  {
    // Replacement goes on while the text starts with a key: "@TERN/lib" gives "@HOSTKIT/t/lib",
    // then "$TERN_TEST_DIR/t/lib", then "/from/var/t/lib".
    scoped_env root("TERN_ROOT", "@HOSTKIT/t");
    scoped_env hostkit("HOSTKIT_ROOT", "$TERN_TEST_DIR");
    EXPECT_EQ("/from/var/t/lib", translated("@TERN/lib"));
  }
  paths.std_prefix = nullptr;
  EXPECT_EQ(configured("/lib"), translated("@TERN/lib"));
}

TEST_F(Relocation, TranslateNameStopsAtAKeyMetTwice) {
  // "@TERN/lib" becomes "@HOSTKIT/x/lib" and then "@TERN/y/x/lib", where @TERN has been met before
  // and the text is left as it is.
  scoped_env root("TERN_ROOT", "@HOSTKIT/x");
  scoped_env hostkit("HOSTKIT_ROOT", "@TERN/y");
  EXPECT_EQ("@TERN/y/x/lib", translated("@TERN/lib"));
  scoped_env self("TERN_TEST_SELF", "$TERN_TEST_SELF/z");
  EXPECT_EQ("$TERN_TEST_SELF/z/a", translated("$TERN_TEST_SELF/a"));
}

TEST_F(Relocation, TranslateNameReturnsAnUntouchedNameItself) {
  char* name = xstrdup("/plain");
  // With no leading key the same pointer comes back, so the caller has one block to free and not
  // two.
  EXPECT_EQ(name, translate_name(paths.std_prefix, *host, name));
  free(name);
}

}  // namespace
}  // namespace tern
