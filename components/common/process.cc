#include "components/common/process.h"

#include "components/common/files.h"
#include "components/common/messages.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace tern::components {

namespace {

// A request to stop (SIGINT, SIGTERM) goes on to the tool the component runs: left running,
// the tool would write its output after the driver has deleted it.
std::atomic<pid_t> running_tool{0};
volatile sig_atomic_t stop_signal = 0;
// Programs that run inside the component, by the name that stands for them in argv[0].
std::vector<std::pair<std::string, in_process_main>> in_process_programs;

in_process_main find_in_process(const std::string& name) {
  for (const auto& [each, main] : in_process_programs)
    if (each == name)
      return main;
  return nullptr;
}

// Intermediate files of the component itself, removed before it ends by a stop signal.
std::vector<std::string> files_to_remove_on_stop;

void pass_stop_on(int sig) {
  stop_signal = sig;
  if (pid_t pid = running_tool.load())
    kill(pid, sig);
}

// Installs pass_stop_on for the stop signals while a tool runs, and restores the previous
// dispositions afterwards; a signal the component was started with ignored stays ignored.
class stop_forwarding {
public:
  stop_forwarding() {
    struct sigaction forward = {};
    forward.sa_handler = pass_stop_on;
    for (int i = 0; i < 2; i++) {
      sigaction(signals_[i], nullptr, &previous_[i]);
      if (previous_[i].sa_handler != SIG_IGN)
        sigaction(signals_[i], &forward, nullptr);
    }
  }
  ~stop_forwarding() {
    for (int i = 0; i < 2; i++)
      sigaction(signals_[i], &previous_[i], nullptr);
  }
  /// In a forked child: the dispositions the component itself started with.
  void restore() {
    for (int i = 0; i < 2; i++)
      sigaction(signals_[i], &previous_[i], nullptr);
  }
  void started(pid_t pid) {
    running_tool.store(pid);
    if (stop_signal)
      kill(pid, stop_signal);
  }
  /// After the tool ended: the component ends the way the signal asks it to.
  void ended() {
    running_tool.store(0);
    if (int sig = stop_signal) {
      // Newest first: files before the directory that holds them.
      for (auto path = files_to_remove_on_stop.rbegin(); path != files_to_remove_on_stop.rend();
           ++path)
        if (!remove_partial_output(*path))
          rmdir(path->c_str());
      signal(sig, SIG_DFL);
      raise(sig);
    }
  }

private:
  const int signals_[2] = {SIGINT, SIGTERM};
  struct sigaction previous_[2] = {};
};

// A pipe whose ends close themselves; both ends are close-on-exec so that no child keeps an end
// it was not given (a kept write end would hold back the end of file we wait for).
struct owned_pipe {
  int fd[2] = {-1, -1};
  bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
  void close_end(int i) {
    if (fd[i] >= 0) {
      ::close(fd[i]);
      fd[i] = -1;
    }
  }
  ~owned_pipe() {
    close_end(0);
    close_end(1);
  }
};

// Feeds `input` to `to_child` while draining `from_out` and `from_err`, so that a child that
// writes much before it has read all its input cannot block us, or we it.
void pump(const std::string* input, owned_pipe& to_child, owned_pipe& from_out, std::string* out,
          owned_pipe& from_err, std::string* err) {
  size_t written = 0;
  if (input && input->empty())
    to_child.close_end(1);
  char buffer[65536];
  for (;;) {
    pollfd fds[3];
    int n = 0;
    int in_slot = -1, out_slot = -1, err_slot = -1;
    if (to_child.fd[1] >= 0) {
      in_slot = n;
      fds[n++] = {to_child.fd[1], POLLOUT, 0};
    }
    if (from_out.fd[0] >= 0) {
      out_slot = n;
      fds[n++] = {from_out.fd[0], POLLIN, 0};
    }
    if (from_err.fd[0] >= 0) {
      err_slot = n;
      fds[n++] = {from_err.fd[0], POLLIN, 0};
    }
    if (n == 0)
      return;
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    if (in_slot >= 0 && fds[in_slot].revents) {
      ssize_t w = write(to_child.fd[1], input->data() + written, input->size() - written);
      if (w > 0)
        written += static_cast<size_t>(w);
      if (w < 0 && errno != EINTR && errno != EAGAIN)
        written = input->size();  // the child stopped reading; it reports why itself
      if (written >= input->size())
        to_child.close_end(1);
    }
    auto drain = [&](int slot, owned_pipe& p, std::string* sink) {
      if (slot < 0 || !fds[slot].revents)
        return;
      ssize_t r = read(p.fd[0], buffer, sizeof buffer);
      if (r > 0)
        sink->append(buffer, static_cast<size_t>(r));
      else if (r == 0 || (errno != EINTR && errno != EAGAIN))
        p.close_end(0);
    };
    drain(out_slot, from_out, out);
    drain(err_slot, from_err, err);
  }
}

}  // namespace

int run_child(const std::vector<std::string>& argv, const child_io& io, std::string& why) {
  if (argv.empty()) {
    why = "no program to run";
    return -1;
  }
  owned_pipe to_child, from_out, from_err;
  if ((io.stdin_text && !to_child.open()) || (io.stdout_text && !from_out.open()) ||
      (io.stderr_text && !from_err.open())) {
    why = std::string("cannot make a pipe: ") + strerror(errno);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (io.stdin_text)
    posix_spawn_file_actions_adddup2(&actions, to_child.fd[0], 0);
  if (io.stdout_text)
    posix_spawn_file_actions_adddup2(&actions, from_out.fd[1], 1);
  if (io.stderr_text)
    posix_spawn_file_actions_adddup2(&actions, from_err.fd[1], 2);

  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // A child that stops reading its input must not kill us with SIGPIPE.
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);

  stop_forwarding forwarding;
  pid_t pid = -1;
  int rc = 0;
  if (in_process_main main = find_in_process(argv[0])) {
    posix_spawn_file_actions_destroy(&actions);
    fflush(nullptr);
    pid = fork();
    if (pid == 0) {
      forwarding.restore();
      sigaction(SIGPIPE, &previous, nullptr);
      if ((io.stdin_text && dup2(to_child.fd[0], 0) < 0) ||
          (io.stdout_text && dup2(from_out.fd[1], 1) < 0) ||
          (io.stderr_text && dup2(from_err.fd[1], 2) < 0))
        _exit(127);
      for (owned_pipe* p : {&to_child, &from_out, &from_err})
        for (int end : {0, 1})
          if (p->fd[end] > 2)
            ::close(p->fd[end]);
      int status = main(argv);
      fflush(nullptr);
      _exit(status);
    }
    if (pid < 0)
      rc = errno;
  } else {
    rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
  }
  to_child.close_end(0);
  from_out.close_end(1);
  from_err.close_end(1);
  if (rc != 0) {
    sigaction(SIGPIPE, &previous, nullptr);
    why = "cannot run " + argv[0] + ": " + strerror(rc);
    return -1;
  }
  forwarding.started(pid);
  pump(io.stdin_text, to_child, from_out, io.stdout_text, from_err, io.stderr_text);
  to_child.close_end(1);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      sigaction(SIGPIPE, &previous, nullptr);
      why = "cannot wait for " + argv[0] + ": " + strerror(errno);
      return -1;
    }
  }
  forwarding.ended();
  sigaction(SIGPIPE, &previous, nullptr);
  if (WIFSIGNALED(status))
    return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

int run_tool(const std::vector<std::string>& argv, const child_io& io, const std::string& work) {
  std::string why;
  int rc = run_child(argv, io, why);
  if (rc < 0) {
    error(why);
    return 1;
  }
  if (std::string text = signal_end_text(rc, work.empty() ? "running " + argv[0] : work);
      !text.empty())
    error(text);
  return rc;
}

bool ended_by_signal(int rc) { return rc > 128 && rc < 128 + 65; }

std::string signal_end_text(int rc, const std::string& work) {
  if (!ended_by_signal(rc))
    return "";
  int sig = rc - 128;
  // A stop signal sent to the component went on to the child; the component ends by it too.
  if (stop_signal && (sig == SIGINT || sig == SIGTERM))
    return "";
  const char* abbreviation = sigabbrev_np(sig);
  std::string name = abbreviation ? "SIG" + std::string(abbreviation) : std::to_string(sig);
  std::string text = work + " ended by signal " + name + " (" + ::strsignal(sig) + ")";
  if (sig == SIGXFSZ)
    text += ": an output file grew beyond the file size limit (ulimit -f)";
  return text;
}

void report_oversized_writes() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void provide_in_process(const std::string& name, in_process_main main) {
  in_process_programs.emplace_back(name, main);
}

void remove_on_stop(const std::string& path) { files_to_remove_on_stop.push_back(path); }

void forget_remove_on_stop() { files_to_remove_on_stop.clear(); }

std::string find_on_path(const std::string& name) {
  if (name.find('/') != std::string::npos)
    return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = getenv("PATH");
  if (!path)
    return "";
  std::string list = path;
  size_t start = 0;
  for (;;) {
    size_t end = list.find(':', start);
    std::string dir = list.substr(start, end == std::string::npos ? end : end - start);
    if (dir.empty())
      dir = ".";
    std::string candidate = dir + "/" + name;
    struct stat st;
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (end == std::string::npos)
      return "";
    start = end + 1;
  }
}

std::string find_tool(const std::string& configured, std::initializer_list<const char*> names) {
  if (!configured.empty() && access(configured.c_str(), X_OK) == 0)
    return configured;
  for (const char* name : names)
    if (std::string found = find_on_path(name); !found.empty())
      return found;
  return "";
}

}  // namespace tern::components
