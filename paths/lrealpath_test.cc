/*
 * Checks lrealpath against real directories with the Linux and Windows value sets: links, "..",
 * relative names, case folding, and what comes back when a path cannot be resolved or is too long.
 */
#include "paths/lrealpath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "paths/path_test_support.h"

namespace tern {
namespace {

std::string real(const std::string& path, const host_values& h) {
  char* r = lrealpath(path.c_str(), h);
  std::string text = r;
  free(r);
  return text;
}

TEST(Lrealpath, LinuxGivesTheCanonicalPathWithoutFoldingCase) {
  testing::temp_tree tree;
  // The root is canonicalised first, since a link above the tree would otherwise make every
  // expected path differ from the result.
  std::string canonical_root = std::filesystem::canonical(tree.root());
  tree.dir("Real/Dir");
  std::filesystem::create_directory_symlink(tree.path("Real"), tree.path("Link"));
  EXPECT_EQ(canonical_root + "/Real/Dir", real(tree.path("Link/Dir/"), linux_host));
  EXPECT_EQ(canonical_root + "/Real", real(tree.path("Real/Dir/.."), linux_host));
  {
    testing::scoped_cwd cwd(tree.path("Real"));
    EXPECT_EQ(canonical_root + "/Real/Dir", real("Dir", linux_host));
  }
  // What the host cannot resolve comes back as it was.
  EXPECT_EQ(tree.path("Missing/../X"), real(tree.path("Missing/../X"), linux_host));
}

TEST(Lrealpath, CaseFoldingHostLowerCasesEvenUnresolvedPaths) {
  testing::temp_tree tree;
  std::string canonical_root = std::filesystem::canonical(tree.root());
  tree.dir("Real");
  std::string folded;
  for (char c : canonical_root + "/Real")
    folded += static_cast<char>(tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(folded, real(tree.path("Real/"), windows_host));
  // Where realpath cannot resolve this name, a copy of it is folded instead; the backslashes stay.
  EXPECT_EQ("c:\\tools\\avr", real("C:\\Tools\\AVR", windows_host));
  // A full path that does not fit the host's buffer leaves the path as it was.
  std::string long_path = "C:\\" + std::string(300, 'X');
  // The path has 303 characters, over the limit of 259, so it returns with its capitals kept.
  EXPECT_EQ(long_path, real(long_path, windows_host));
}

}  // namespace
}  // namespace tern
