// Helpers the unit tests share: what a descriptor received while a test ran,
// the descriptors a process holds, scratch directories, environment
// variables and the current directory set for one test, and fatal errors
// that throw instead of ending the process.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/diagnostics.h"

namespace tern::testing {

/// Redirects fd (1 or 2) to a file until text() or destruction.
class fd_capture {
public:
  explicit fd_capture(int fd) : fd_(fd) {
    fflush(fd == 1 ? stdout : stderr);
    char name[] = "/tmp/capture-XXXXXX";
    file_ = mkstemp(name);
    unlink(name);
    saved_ = dup(fd_);
    dup2(file_, fd_);
  }
  fd_capture(const fd_capture&) = delete;
  fd_capture& operator=(const fd_capture&) = delete;
  ~fd_capture() { restore(); }

  /// Everything written so far; ends the capture.
  std::string text() {
    restore();
    std::string out;
    char buffer[4096];
    lseek(file_, 0, SEEK_SET);
    for (ssize_t n; (n = read(file_, buffer, sizeof buffer)) > 0;)
      out.append(buffer, n);
    return out;
  }

private:
  void restore() {
    if (saved_ < 0)
      return;
    fflush(fd_ == 1 ? stdout : stderr);
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
  }
  int fd_;
  int file_;
  int saved_;
};

/// The descriptors this process holds open (the listing's own excluded).
inline std::set<int> open_descriptors() {
  std::set<int> fds;
  DIR* dir = opendir("/proc/self/fd");
  for (dirent* entry; (entry = readdir(dir));)
    if (entry->d_name[0] != '.')
      fds.insert(atoi(entry->d_name));
  fds.erase(dirfd(dir));
  closedir(dir);
  return fds;
}

/// The descriptors a child started now would inherit.
inline std::set<int> inheritable_descriptors() {
  std::set<int> fds;
  for (int fd : open_descriptors())
    if (!(fcntl(fd, F_GETFD) & FD_CLOEXEC))
      fds.insert(fd);
  return fds;
}

/// The whole text of the file at path ("" when it cannot be read).
inline std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A fresh directory /tmp/<prefix>-XXXXXX, removed with its files at the end.
class scratch_dir {
public:
  explicit scratch_dir(const std::string& prefix = "tern-test") {
    std::string name = "/tmp/" + prefix + "-XXXXXX";
    path_ = mkdtemp(name.data());
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  ~scratch_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  /// The directory, without a final "/".
  const std::string& path() const { return path_; }
  /// path() + "/" + name.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  /// Writes the file name holding "x"; returns its path.
  std::string make_file(const std::string& name) const {
    std::ofstream(file(name)) << "x";
    return file(name);
  }

private:
  std::string path_;
};

/// Whether path names anything (a file, a directory, a link).
inline bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

/// Puts an environment variable back as it was on destruction; sets it to
/// value (unsets it with a null value) meanwhile, or leaves it as it is.
class scoped_env {
public:
  explicit scoped_env(const char* name) : name_(name) {
    if (const char* old = getenv(name))
      old_ = old;
  }
  scoped_env(const char* name, const char* value) : scoped_env(name) {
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

/// Thrown by the exit hook of throw_on_fatal in place of ending the process.
struct fatal_exit {
  int status;
};

/// Makes every fatal error of diag throw fatal_exit with the exit status.
inline void throw_on_fatal(diagnostics_state& diag) {
  diag.exit_hook = [](int status) { throw fatal_exit{status}; };
}

/// What a piece of driver code wrote to standard error, and the status of
/// the fatal error it ended with (-1 when it returned).
struct fatal_outcome {
  int status;
  std::string err;
};

/// Runs f with standard error captured, catching the fatal_exit it may throw.
template <typename F> fatal_outcome run_catching_fatal(F f) {
  ::testing::internal::CaptureStderr();
  int status = -1;
  try {
    f();
  } catch (const fatal_exit& e) {
    status = e.status;
  }
  return {status, ::testing::internal::GetCapturedStderr()};
}

}  // namespace tern::testing
