// Test helpers for the path routines: environment variables set for one
// test, a temporary directory tree, and the two host value sets.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/host.h"

namespace tern::testing {

/// Sets (or, with a null value, unsets) an environment variable and puts the
/// old value back on destruction.
class scoped_env {
public:
  scoped_env(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name))
      old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  scoped_env(const scoped_env&) = delete;
  scoped_env& operator=(const scoped_env&) = delete;
  ~scoped_env() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

private:
  std::string name_;
  std::optional<std::string> old_;
};

/// Changes the current directory and changes it back on destruction.
class scoped_cwd {
public:
  explicit scoped_cwd(const std::string& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  scoped_cwd(const scoped_cwd&) = delete;
  scoped_cwd& operator=(const scoped_cwd&) = delete;
  ~scoped_cwd() { std::filesystem::current_path(old_); }

private:
  std::filesystem::path old_;
};

/// A fresh directory under /tmp, removed with everything in it on destruction.
class temp_tree {
public:
  temp_tree() {
    char name[] = "/tmp/tern-paths-XXXXXX";
    root_ = mkdtemp(name);
  }
  temp_tree(const temp_tree&) = delete;
  temp_tree& operator=(const temp_tree&) = delete;
  ~temp_tree() { std::filesystem::remove_all(root_); }

  /// The root, without a final "/".
  const std::string& root() const { return root_; }
  /// root + "/" + relative.
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }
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
  std::string root_;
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
