#include "components/common/process.h"

#include "components/common/files.h"
#include "components/common/messages.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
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

// A request to stop goes on to the tool the component runs: left running, the tool would write
// its output after the driver has deleted it.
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

// The signals that end a component after it has removed its intermediate files.
constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// One intermediate file of the component itself. The handler may run at any moment, so an
// entry is linked at the head only once complete, and entries are never freed.
struct stop_path {
  char* path;
  stop_path* next;
};
std::atomic<stop_path*> files_to_remove_on_stop{nullptr};

// Empties the list of files. The handler may still be walking the old list on another thread:
// its entries are kept, reachable from here, rather than freed.
void forget_files_to_remove_on_stop() {
  // Never destroyed, so that the entries stay reachable after static destructors too.
  static auto* forgotten = new std::vector<stop_path*>;
  for (stop_path* entry = files_to_remove_on_stop.exchange(nullptr); entry; entry = entry->next)
    forgotten->push_back(entry);
}

// Removes the listed files, newest first (files before the directory that holds them), with
// calls that are safe in a signal handler.
void remove_files_on_stop() {
  for (stop_path* entry = files_to_remove_on_stop.load(); entry; entry = entry->next) {
    struct stat st;
    if (lstat(entry->path, &st) != 0)
      continue;
    if (S_ISREG(st.st_mode))
      unlink(entry->path);
    else if (S_ISDIR(st.st_mode))
      rmdir(entry->path);
  }
}

// Removes the component's files and ends it by `sig`, as if it had no handler.
void end_by(int sig) {
  remove_files_on_stop();
  signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
}

// The handler: while a tool runs, the signal goes on to it and the component ends once the tool
// has (run_child); otherwise the component ends here.
void on_stop(int sig) {
  stop_signal = sig;
  if (pid_t pid = running_tool.load()) {
    kill(pid, sig);
    return;
  }
  end_by(sig);
}

// The stop signals, for holding them back while a tool starts.
sigset_t stop_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : stop_signals)
    sigaddset(&set, sig);
  return set;
}

// Holds the stop signals back from before a tool starts until it is recorded as running, so
// that the handler never ends the component with a tool it does not know of still running.
class stop_forwarding {
public:
  stop_forwarding() {
    sigset_t set = stop_set();
    sigprocmask(SIG_BLOCK, &set, &previous_mask_);
  }
  ~stop_forwarding() { release(); }
  /// The signal mask the component had before the tool started, for the tool itself.
  const sigset_t* previous_mask() const { return &previous_mask_; }
  /// In a forked child: it handles the stop signals as a component of its own, with no files
  /// and no tool yet, and with the mask the component had.
  void restore() {
    forget_files_to_remove_on_stop();
    running_tool.store(0);
    stop_signal = 0;
    release();
  }
  void started(pid_t pid) {
    running_tool.store(pid);
    release();
    if (stop_signal)
      kill(pid, stop_signal);
  }
  /// After the tool ended: the component ends the way the signal asks it to.
  void ended() {
    running_tool.store(0);
    if (int sig = stop_signal)
      end_by(sig);
  }

private:
  void release() {
    if (held_) {
      held_ = false;
      sigprocmask(SIG_SETMASK, &previous_mask_, nullptr);
    }
  }
  sigset_t previous_mask_;
  bool held_ = true;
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
      // Ended with the component rather than left running when it is killed outright.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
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
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, forwarding.previous_mask());
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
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
  if (stop_signal && sig == stop_signal)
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

void remove_on_stop(const std::string& path) {
  auto* entry = new stop_path{strdup(path.c_str()), files_to_remove_on_stop.load()};
  files_to_remove_on_stop.store(entry);
}

void forget_remove_on_stop() { forget_files_to_remove_on_stop(); }

void handle_stop_signals() {
  struct sigaction handler = {};
  handler.sa_handler = on_stop;
  handler.sa_flags = SA_RESTART;
  handler.sa_mask = stop_set();
  for (int sig : stop_signals) {
    struct sigaction previous;
    if (sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
      sigaction(sig, &handler, nullptr);
  }
  // A driver killed outright cannot stop its components: they stop themselves, cleaning up as
  // on any request to stop, rather than run on as orphans. A parent already gone before the
  // request took effect is seen by the changed parent process.
  pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent)
    raise(SIGTERM);
}

void remove_files_to_remove_on_stop() { remove_files_on_stop(); }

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
