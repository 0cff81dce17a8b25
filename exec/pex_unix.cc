#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "exec/pex.h"
#include "exec/pex_host.h"

extern char** environ;

namespace tern {

namespace {

// The descriptors a start hands to the child: whatever happens, the driver
// keeps none of them except its own standard ones.
class handed_descriptors {
public:
  handed_descriptors(int in, int out, int errdes) : fds_{in, out, errdes} {}
  handed_descriptors(const handed_descriptors&) = delete;
  handed_descriptors& operator=(const handed_descriptors&) = delete;
  ~handed_descriptors() {
    for (int i = 0; i < 3; i++) {
      bool seen = false;
      for (int j = 0; j < i; j++)
        seen = seen || fds_[j] == fds_[i];
      if (fds_[i] > 2 && !seen)
        ::close(fds_[i]);
    }
  }

private:
  int fds_[3];
};

class spawn_actions {
public:
  spawn_actions() : status_(posix_spawn_file_actions_init(&actions_)), initialised_(status_ == 0) {}
  spawn_actions(const spawn_actions&) = delete;
  spawn_actions& operator=(const spawn_actions&) = delete;
  ~spawn_actions() {
    if (initialised_)
      posix_spawn_file_actions_destroy(&actions_);
  }

  /// Makes fd the child's descriptor target; 0 or the host error number.
  int redirect(int fd, int target) {
    if (status_ == 0 && fd != target)
      status_ = posix_spawn_file_actions_adddup2(&actions_, fd, target);
    return status_;
  }
  int status() const { return status_; }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
  posix_spawn_file_actions_t actions_;
  int status_;
  bool initialised_;
};

class spawn_attributes {
public:
  spawn_attributes() : status_(posix_spawnattr_init(&attr_)), initialised_(status_ == 0) {}
  spawn_attributes(const spawn_attributes&) = delete;
  spawn_attributes& operator=(const spawn_attributes&) = delete;
  ~spawn_attributes() {
    if (initialised_)
      posix_spawnattr_destroy(&attr_);
  }
  /// Starts the child with mask (none: the driver's mask).
  void set_sigmask(const sigset_t* mask) {
    if (status_ == 0 && mask && (status_ = posix_spawnattr_setsigmask(&attr_, mask)) == 0)
      flags_ |= POSIX_SPAWN_SETSIGMASK;
  }
  /// Makes the child the leader of a new process group.
  void set_new_group() {
    if (status_ == 0 && (status_ = posix_spawnattr_setpgroup(&attr_, 0)) == 0)
      flags_ |= POSIX_SPAWN_SETPGROUP;
  }
  /// 0 or the host error number of the first setting that failed.
  int finish() {
    if (status_ == 0)
      status_ = posix_spawnattr_setflags(&attr_, flags_);
    return status_;
  }
  const posix_spawnattr_t* get() const { return &attr_; }

private:
  posix_spawnattr_t attr_;
  int status_;
  bool initialised_;
  short flags_ = 0;
};

// A child gets a process group of its own, so that the driver can end it together with the
// programs it starts, unless a standard stream is a terminal: the terminal then sends its
// signals to the driver's group, and a child outside that group could not read it.
bool children_get_own_group() {
  return !isatty(STDIN_FILENO) && !isatty(STDOUT_FILENO) && !isatty(STDERR_FILENO);
}

long unix_exec_child(pex_obj* obj, int flags, const char* executable, char* const* argv, int in,
                     int out, int errdes, int, const char** errmsg, int* err) {
  handed_descriptors handed(in, out, errdes);
  bool search = (flags & PEX_SEARCH) != 0;
  spawn_actions actions;
  if (actions.status() != 0) {
    *errmsg = "posix_spawn_file_actions_init";
    *err = actions.status();
    return -1;
  }
  // Every pipe end is close-on-exec, so the only pipe ends the child holds
  // are the standard descriptors it is given here (dup2 clears the flag).
  actions.redirect(in, 0);
  actions.redirect(out, 1);
  if (int status = actions.redirect(errdes, 2)) {
    *errmsg = "posix_spawn_file_actions_adddup2";
    *err = status;
    return -1;
  }
  spawn_attributes attributes;
  attributes.set_sigmask(obj ? obj->child_sigmask : nullptr);
  bool own_group = children_get_own_group();
  if (own_group)
    attributes.set_new_group();
  if (int status = attributes.finish()) {
    *errmsg = "posix_spawnattr";
    *err = status;
    return -1;
  }
  // Output the driver has written so far comes before the child's.
  fflush(stdout);
  fflush(stderr);
  pid_t pid;
  int status = search
                   ? posix_spawnp(&pid, executable, actions.get(), attributes.get(), argv, environ)
                   : posix_spawn(&pid, executable, actions.get(), attributes.get(), argv, environ);
  if (status != 0) {
    *errmsg = search ? "posix_spawnp" : "posix_spawn";
    *err = status;
    return -1;
  }
  if (obj)
    obj->last_child_leads_group = own_group;
  return pid;
}

int unix_close(pex_obj*, int fd) { return ::close(fd); }

int unix_wait(pex_obj*, long handle, int* status, pex_time* time, int, const char** errmsg,
              int* err) {
  struct rusage usage {};
  pid_t result;
  do
    result = wait4(static_cast<pid_t>(handle), status, 0, &usage);
  while (result < 0 && errno == EINTR);
  if (result < 0) {
    *errmsg = "wait4";
    *err = errno;
    return -1;
  }
  if (time) {
    time->user_seconds = static_cast<uint32_t>(usage.ru_utime.tv_sec);
    time->user_microseconds = static_cast<uint32_t>(usage.ru_utime.tv_usec);
    time->system_seconds = static_cast<uint32_t>(usage.ru_stime.tv_sec);
    time->system_microseconds = static_cast<uint32_t>(usage.ru_stime.tv_usec);
  }
  return 0;
}

// A driver started with a standard descriptor closed would get a pipe end
// in that slot, where a child's redirections would overwrite it; pipe ends
// are kept above 2.
int move_above_standard(int& fd) {
  if (fd > 2)
    return 0;
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (moved < 0)
    return -1;
  ::close(fd);
  fd = moved;
  return 0;
}

int unix_pipe(pex_obj*, int* fds, int) {
  if (pipe2(fds, O_CLOEXEC) < 0)
    return -1;
  if (move_above_standard(fds[0]) < 0 || move_above_standard(fds[1]) < 0) {
    int saved = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    errno = saved;
    return -1;
  }
  return 0;
}

const pex_funcs unix_funcs = {
    unix_exec_child, unix_close, unix_wait, unix_pipe, nullptr,
};

}  // namespace

const pex_funcs& host_pex_funcs() { return unix_funcs; }

}  // namespace tern
