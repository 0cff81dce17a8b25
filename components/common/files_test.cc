#include "components/common/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace tern::components {
namespace {

struct scratch {
  std::string dir;
  scratch() {
    const char* tmp = getenv("TMPDIR");
    dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/files-test-XXXXXX";
    // An empty dir marks failure; the test asserts on it, and the destructor then removes nothing.
    if (!mkdtemp(dir.data()))
      dir.clear();
  }
  ~scratch() {
    std::error_code ec;
    if (!dir.empty())
      std::filesystem::remove_all(dir, ec);
  }
  std::string file(const std::string& name) const { return dir + "/" + name; }
};

bool present(const std::string& path) {
  struct stat st;
  // Uses lstat so that a dangling link still counts as present; stat would follow it and fail.
  return lstat(path.c_str(), &st) == 0;
}

// Only a regular file goes; whatever else an output name may be stays, with what it names.
TEST(RemovePartialOutput, RemovesOnlyARegularFile) {
  struct row {
    const char* what;
    std::function<bool(const scratch&, const std::string&)> make;  // false: cannot be made here
    bool removed;
  } rows[] = {
      {"regular file",
       [](const scratch&, const std::string& p) { return bool(std::ofstream(p) << "partial"); },
       true},
      {"symbolic link to a regular file",
       [](const scratch& s, const std::string& p) {
         // The temporary stream closes at the end of this statement, so the text is on disk before
         // the link is tested.
         std::ofstream(s.file("target")) << "someone's";
         return symlink(s.file("target").c_str(), p.c_str()) == 0;
       },
       false},
      {"dangling symbolic link",
       [](const scratch& s, const std::string& p) {
         return symlink(s.file("nothing").c_str(), p.c_str()) == 0;
       },
       false},
      {"FIFO", [](const scratch&, const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; },
       false},
      {"directory",
       [](const scratch&, const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }, false},
      {"character device (a private null device)",
       [](const scratch&, const std::string& p) {
         return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
       },
       false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    scratch s;
    ASSERT_FALSE(s.dir.empty());
    std::string path = s.file("out.o");
    // An ordinary user skips a row that cannot be made, but for the superuser the same failure
    // fails the test.
    if (!r.make(s, path)) {
      EXPECT_NE(0u, geteuid()) << "cannot make it as the superuser";
      continue;  // making a device node needs the superuser
    }
    EXPECT_EQ(r.removed, remove_partial_output(path));
    EXPECT_EQ(!r.removed, present(path));
    // Only the first link row creates "target"; its text must survive as well as the link.
    if (present(s.file("target"))) {
      std::string text;
      std::getline(std::ifstream(s.file("target")), text);
      EXPECT_EQ("someone's", text);
    }
  }
  EXPECT_FALSE(remove_partial_output("/nonexistent/out.o"));
}

// A component's private directory goes where the driver puts its temporaries: a TMPDIR, TMP or
// TEMP that names no directory is passed over for the next one, then for /tmp, so that one
// environment never gives a working compile and a failing -flto link.
TEST(ScratchDirectory, ChoosesTheDirectoryAsTheDriverDoes) {
  scratch s;
  ASSERT_FALSE(s.dir.empty());
  const std::string missing = s.file("missing");
  struct row {
    const char* what;
    const char* tmpdir;
    const char* tmp;
    std::string expected_parent;
  } rows[] = {
      {"TMPDIR names a directory", s.dir.c_str(), nullptr, s.dir},
      {"TMPDIR names no directory", missing.c_str(), nullptr, "/tmp"},
      {"TMPDIR missing, TMP a directory", missing.c_str(), s.dir.c_str(), s.dir},
      {"TMPDIR empty", "", nullptr, "/tmp"},
  };
  const char* saved = getenv("TMPDIR");
  std::string saved_tmpdir = saved ? saved : "";
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    setenv("TMPDIR", r.tmpdir, 1);
    r.tmp ? setenv("TMP", r.tmp, 1) : unsetenv("TMP");
    unsetenv("TEMP");
    scratch_directory dir;
    ASSERT_TRUE(dir.make("files-test"));
    std::string file = dir.file("x");
    EXPECT_EQ(r.expected_parent, std::filesystem::path(file).parent_path().parent_path().string());
  }
  saved ? setenv("TMPDIR", saved_tmpdir.c_str(), 1) : unsetenv("TMPDIR");
  unsetenv("TMP");
}

}  // namespace
}  // namespace tern::components
