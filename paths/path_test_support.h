// Test helpers for the path routines: a temporary directory tree, and the
// two host value sets.
#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/host.h"
#include "support/test_support.h"

namespace tern::testing {

/// A fresh directory under /tmp, removed with everything in it on destruction.
class temp_tree {
public:
  temp_tree() : dir_("tern-paths") {}

  /// The root, without a final "/".
  const std::string& root() const { return dir_.path(); }
  /// root + "/" + relative.
  std::string path(const std::string& relative) const { return dir_.file(relative); }
  /// Makes the directory relative (and its parents); returns its path.
  std::string dir(const std::string& relative) const {
    std::filesystem::create_directories(path(relative));
    return path(relative);
  }
  /// Makes a file (and its directory) with the given mode; returns its path.
  std::string file(const std::string& relative, mode_t mode = 0644) const {
    std::filesystem::path p = path(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "x\n";
    chmod(p.c_str(), mode);
    return p.string();
  }
  /// An executable file.
  std::string program(const std::string& relative) const { return file(relative, 0755); }

private:
  scratch_dir dir_;
};

/// Names parameterised tests after the host value set.
inline std::string host_name(const ::testing::TestParamInfo<const host_values*>& info) {
  return info.param->name;
}

/// text with every "|" replaced by the path-list separator of h.
inline std::string with_list_separator(std::string text, const host_values& h) {
  for (char& c : text)
    if (c == '|')
      c = h.path_list_separator;
  return text;
}

}  // namespace tern::testing
