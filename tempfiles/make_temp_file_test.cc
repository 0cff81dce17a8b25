/*
 * Checks the choice of temporary directory, the files made in it, and the template rules of
 * mkstemps beneath them. The TempDir tests set TMPDIR, TMP and TEMP for one scope and start from a
 * fresh tempfile_state, because the first choice is memoized there. The Mkstemps tests pass their
 * own counter, which lets them recompute the expected letters from the value left in it.
 */
#include "tempfiles/make_temp_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "support/diagnostics.h"
#include "support/host.h"
#include "support/test_support.h"
#include "tempfiles/temp_queues.h"

namespace tern {
namespace {

using testing::scoped_env;
using testing::scratch_dir;

class TempDir : public ::testing::Test {
protected:
  TempDir() { diag.programname = "avr-tern"; }
  tempfile_state temps;
  diagnostics_state diag;
  scratch_dir dir;
};

// TMPDIR names a missing directory, so TMP wins although TEMP is usable too. Its value already
// ends in "/", and the separator is added regardless, hence "//". Making TMPDIR usable afterwards
// changes nothing, since the second call returns the memo.
TEST_F(TempDir, EnvironmentOrderAndMemo) {
  scratch_dir other;
  scoped_env tmpdir("TMPDIR", (dir.path() + "/missing").c_str());
  scoped_env tmp("TMP", (dir.path() + "/").c_str());
  scoped_env temp("TEMP", other.path().c_str());
  EXPECT_EQ(dir.path() + "//", choose_tmpdir(temps, build_host));
  setenv("TMPDIR", other.path().c_str(), 1);
  EXPECT_EQ(dir.path() + "//", choose_tmpdir(temps, build_host));
}

TEST_F(TempDir, FallsBackThroughHostDirectoriesToCurrentOne) {
  scoped_env tmpdir("TMPDIR", nullptr);
  scoped_env tmp("TMP", "");
  scoped_env temp("TEMP", nullptr);
  // Static, because a lambda that converts to the plain function pointer dir_access cannot capture
  // a local.
  static std::vector<std::string> tried;
  tried.clear();
  temps.dir_access = [](const char* path, int) {
    tried.push_back(path);
    return -1;
  };
  EXPECT_STREQ("./", choose_tmpdir(temps, build_host));
  // The unset variables are never tried, but the empty TMP is. The first "/tmp" is the host's
  // default and the last one is the built-in fallback.
  EXPECT_EQ((std::vector<std::string>{"", "/tmp", "/var/tmp", "/usr/tmp", "/tmp"}), tried);

  // Without this reset the next call would return "./" again and never reach the new check.
  temps.memoized_tmpdir = nullptr;
  temps.dir_access = [](const char* path, int) { return strcmp(path, "/usr/tmp") ? -1 : 0; };
  EXPECT_STREQ("/usr/tmp/", choose_tmpdir(temps, build_host));
}

TEST_F(TempDir, MakesEmptyPrivateFilesWithUniqueNames) {
  scoped_env tmpdir("TMPDIR", dir.path().c_str());
  // A mask of 022 would turn mode 0666 into 0644, so the 0600 seen below must come from the mode
  // given to open.
  mode_t old_mask = umask(022);
  const char* first = make_temp_file(temps, build_host, diag, ".s");
  const char* second = make_temp_file(temps, build_host, diag, ".s");
  const char* bare = make_temp_file(temps, build_host, diag, nullptr);
  umask(old_mask);

  std::string prefix = dir.path() + "/cc";
  std::regex letters("[a-zA-Z0-9]{6}");
  for (auto [name, suffix] : {std::pair{first, ".s"}, {second, ".s"}, {bare, ""}}) {
    std::string text = name;
    ASSERT_EQ(prefix.size() + 6 + strlen(suffix), text.size()) << text;
    EXPECT_EQ(prefix, text.substr(0, prefix.size()));
    EXPECT_TRUE(std::regex_match(text.substr(prefix.size(), 6), letters)) << text;
    EXPECT_EQ(suffix, text.substr(prefix.size() + 6));
    struct stat st;
    ASSERT_EQ(0, stat(name, &st)) << text;
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    EXPECT_EQ(0, st.st_size);
  }
  EXPECT_STRNE(first, second);
}

// The directory is chosen while it exists and removed afterwards. The memo keeps make_temp_file
// from falling back to another candidate, so creation fails with ENOENT and the message names the
// removed directory.
TEST_F(TempDir, UnusableDirectoryEndsTheRunNamingIt) {
  scoped_env tmpdir("TMPDIR", dir.path().c_str());
  std::string chosen = choose_tmpdir(temps, build_host);
  std::filesystem::remove_all(dir.path());
  EXPECT_EXIT(make_temp_file(temps, build_host, diag, ".o"), ::testing::ExitedWithCode(1),
              "^avr-tern: cannot create a temporary file in '" + chosen +
                  "': No such file or directory\n$");
}

struct template_case {
  const char* tmpl;
  int suffix_len;
  bool created;
  const char* prefix;  // what stays before the letters
  const char* suffix;  // and after them
};

class Mkstemps : public ::testing::TestWithParam<template_case> {
protected:
  scratch_dir dir;
};

TEST_P(Mkstemps, ReplacesExactlyTheSixLettersBeforeTheSuffix) {
  const template_case& c = GetParam();
  std::string path = dir.file(c.tmpl);
  std::string before = path;
  uint64_t counter = 12345;
  int fd = mkstemps(counter, path.data(), c.suffix_len);
  // A malformed template is rejected before the counter advances or a letter is written, so both
  // must be unchanged.
  if (!c.created) {
    EXPECT_EQ(-1, fd);
    EXPECT_EQ(before, path);
    EXPECT_EQ(12345u, counter);
    return;
  }
  ASSERT_GE(fd, 0);
  close(fd);
  std::string prefix = dir.file(c.prefix);
  ASSERT_EQ(prefix.size() + 6 + strlen(c.suffix), path.size());
  EXPECT_EQ(prefix, path.substr(0, prefix.size()));
  EXPECT_EQ(c.suffix, path.substr(prefix.size() + 6));
  // The letters are the counter's last value written in base 62, lowest digit first.
  uint64_t v = counter;
  // The step to the next value follows a failed open only, so after success the counter still
  // holds the value that produced this name.
  for (int i = 0; i < 6; i++, v /= 62)
    EXPECT_EQ(temp_name_letters[v % 62], path[prefix.size() + i]) << path;
  EXPECT_EQ(0, access(path.c_str(), F_OK));
}

// With seven X just the last six are replaced, which leaves "abcX" as the prefix. A suffix length
// of 1 for "abcXXXXXX.s" makes the six characters examined "XXXXX.", so that template is refused.
INSTANTIATE_TEST_SUITE_P(Templates, Mkstemps,
                         ::testing::Values(template_case{"abcXXXXXX.s", 2, true, "abc", ".s"},
                                           template_case{"abcXXXXXXX", 0, true, "abcX", ""},
                                           template_case{"XXXXXX", 0, true, "", ""},
                                           template_case{"abcXXXXX.s", 2, false, "", ""},
                                           template_case{"abcXXXXXX.s", 1, false, "", ""}));

// Five characters are fewer than 6, and "XXXXXX.s" has 8 where a suffix of 3 needs 9. The length
// test must come first, or the letters would start before the array.
TEST(MkstempsLimits, TooShortTemplateIsLeftAlone) {
  uint64_t counter = 0;
  char five[] = "XXXXX";
  EXPECT_EQ(-1, mkstemps(counter, five, 0));
  EXPECT_STREQ("XXXXX", five);
  char with_suffix[] = "XXXXXX.s";
  EXPECT_EQ(-1, mkstemps(counter, with_suffix, 3));
  EXPECT_STREQ("XXXXXX.s", with_suffix);
}

// The missing directory makes every open fail, so the call runs through all its attempts before it
// empties the template.
TEST(MkstempsLimits, GivesUpWithAnEmptyTemplate) {
  uint64_t counter = 0;
  char tmpl[] = "/nonexistent-dir/ccXXXXXX.s";
  EXPECT_EQ(-1, mkstemps(counter, tmpl, 2));
  EXPECT_STREQ("", tmpl);
}

}  // namespace
}  // namespace tern
