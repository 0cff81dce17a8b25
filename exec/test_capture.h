// Test helpers: what a descriptor received while a test ran, and the
// descriptors a process holds.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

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

inline std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A fresh directory under /tmp, removed with its files at the end.
class scratch_dir {
public:
  scratch_dir() {
    char name[] = "/tmp/tern-test-XXXXXX";
    path_ = mkdtemp(name);
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  ~scratch_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

}  // namespace tern::testing
