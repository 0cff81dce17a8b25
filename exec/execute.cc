#include "exec/execute.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "exec/linker_response_file.h"
#include "exec/output_guard.h"
#include "exec/pex.h"
#include "options/options.h"
#include "paths/prefixes.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/signals.h"
#include "tempfiles/temp_queues.h"

namespace tern {

namespace {

struct command {
  const char* prog;   // the name the spec wrote
  const char** argv;  // a view into argbuf; argv[0] is the path found, if any
  bool found;
};

// Looks the program of the command starting at argbuf[start] up along the
// exec prefixes; a program found there replaces the first word.
command make_command(const exec_env& env, std::vector<const char*>& argbuf, int start) {
  command cmd{argbuf[start], &argbuf[start], false};
  if (const char* path = find_program(env.paths, env.host, cmd.prog)) {
    argbuf[start] = path;
    cmd.found = true;
  }
  return cmd;
}

// The components an installation holds itself; one run from the host's PATH instead is
// most likely the host's own program of that name, not ours.
bool installation_component(const char* prog) {
  for (const char* name : {"front1", "as", "ld", "gather2"})
    if (strcmp(prog, name) == 0)
      return true;
  return false;
}

// The file the host's search of PATH finds for name (as the start of a program looked up on
// PATH does: an empty element is the working directory, no PATH means /bin:/usr/bin), or "".
std::string found_on_host_path(const char* name) {
  if (strchr(name, '/'))
    return "";
  const char* path = getenv("PATH");
  std::string list = path ? path : "/bin:/usr/bin";
  size_t start = 0;
  for (;;) {
    size_t end = list.find(':', start);
    std::string dir = list.substr(start, end == std::string::npos ? end : end - start);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    struct stat st;
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (end == std::string::npos)
      return "";
    start = end + 1;
  }
}

// A missing component would otherwise show only as the host program's confusion about our
// options.
void warn_about_host_components(const diagnostics_state& diag,
                                const std::vector<command>& commands) {
  for (const command& cmd : commands) {
    if (cmd.found || !installation_component(cmd.prog))
      continue;
    std::string host = found_on_host_path(cmd.prog);
    if (!host.empty())
      error(diag, "warning: the installation has no '%s'; running '%s' from PATH", cmd.prog,
            host.c_str());
  }
}

void append_quoted(std::string& out, const char* word) {
  out += " \"";
  for (const char* p = word; *p; p++) {
    if (*p == '"' || *p == '\\' || *p == '$')
      out += '\\';
    out += *p;
  }
  out += '"';
}

// The whole echo is built first and written at once: standard error is unbuffered, and one
// write per character would cost a system call each.
void echo_commands(const option_state& opts, const std::vector<command>& commands) {
  std::string out;
  if (opts.print_help_list)
    out += '\n';
  for (size_t i = 0; i < commands.size(); i++) {
    for (const char** word = commands[i].argv; *word; word++) {
      if (opts.verbose_only_flag) {
        append_quoted(out, *word);
      } else {
        out += ' ';
        out += *word;
      }
    }
    if (i + 1 != commands.size())
      out += " |";
    out += '\n';
  }
  fwrite(out.data(), 1, out.size(), stderr);
  fflush(stderr);
}

// A start failure names the program, so that the user can see which one is
// missing or unusable; the runner's own failures keep their message.
[[noreturn]] void report_run_failure(diagnostics_state& diag, const command& cmd,
                                     const char* errmsg, int err) {
  bool own = strcmp(errmsg, "pipe") == 0 || strcmp(errmsg, "pipeline already complete") == 0;
  if (own) {
    if (err == 0)
      fatal(diag, "%s", errmsg);
    errno = err;
    pfatal_with_name(diag, errmsg);
  }
  if (err == 0)
    fatal(diag, "cannot execute '%s'", cmd.argv[0]);
  fatal(diag, "cannot execute '%s': %s", cmd.argv[0], xstrerror(err));
}

[[noreturn]] void report_signal(diagnostics_state& diag, const command& cmd, int status) {
  int signo = status & 0x7f;
  const char* description = strsignal(signo);
  char fallback[32];
  if (!description) {
    snprintf(fallback, sizeof fallback, "Signal %d", signo);
    description = fallback;
  }
  fatal(diag,
        "Internal error: %s (program %s)\n"
        "Please submit a full bug report.\n"
        "See %s for instructions.",
        description, cmd.prog, bug_report_url);
}

// Holds the stop signals back while a command starts and is recorded, so that the interrupt
// handler knows every child that runs; the child itself starts with the mask from before.
class stop_signals_held {
public:
  stop_signals_held() {
    sigset_t stop;
    sigemptyset(&stop);
    for (int sig : stop_signals)
      sigaddset(&stop, sig);
    pthread_sigmask(SIG_BLOCK, &stop, &previous_);
  }
  stop_signals_held(const stop_signals_held&) = delete;
  stop_signals_held& operator=(const stop_signals_held&) = delete;
  ~stop_signals_held() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  const sigset_t* previous() const { return &previous_; }

private:
  sigset_t previous_;
};

double seconds(uint32_t whole, uint32_t micro) { return whole + micro / 1000000.0; }

void forget_running_children(exec_state& exec) {
  for (std::atomic<long>& child : exec.running)
    child.store(0, std::memory_order_release);
}

}  // namespace

void stop_running_children(exec_state& exec, int sig) {
  // A quit asks the driver for a core image, not every component; a broken pipe is the
  // driver's own ending, not theirs.
  int stop = sig == SIGQUIT || sig == SIGPIPE ? SIGTERM : sig;
  // A child already waited for is left alone: its number may be another process's by now. A
  // child that has ended stays unwaited meanwhile, so that its number, and that of its
  // group, stay this run's.
  auto ended = [](pid_t pid) {
    siginfo_t info;
    info.si_pid = 0;
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) < 0 ||
           info.si_pid != 0;
  };
  auto send = [&](size_t i, pid_t pid, int signo) {
    if (exec.leads_group[i].load(std::memory_order_acquire))
      kill(-pid, signo);
    else
      kill(pid, signo);
  };
  auto live = [&](size_t i) {
    pid_t pid = static_cast<pid_t>(exec.running[i].load(std::memory_order_acquire));
    siginfo_t info;
    return pid > 0 && waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
               ? pid
               : 0;
  };
  std::array<pid_t, max_tracked_children> pids{};
  for (size_t i = 0; i < pids.size(); i++)
    if ((pids[i] = live(i)))
      send(i, pids[i], stop);

  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    bool all_ended = true;
    for (pid_t pid : pids)
      all_ended = all_ended && (pid == 0 || ended(pid));
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (all_ended || elapsed >= stop_grace_milliseconds)
      break;
    timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }

  // What is left of a child or of the programs it started cannot outlive the run.
  for (size_t i = 0; i < pids.size(); i++)
    if (pids[i])
      send(i, pids[i], SIGKILL);
  for (size_t i = 0; i < pids.size(); i++) {
    if (pids[i])
      while (waitpid(pids[i], nullptr, 0) < 0 && errno == EINTR) {
      }
    exec.running[i].store(0, std::memory_order_release);
  }
}

int execute(const exec_env& env, std::vector<const char*>& argbuf, int argbuf_index,
            int in_spec_function) {
  if (in_spec_function)
    fancy_abort(env.diag, __FILE__, __LINE__, "execute");

  if (argbuf.size() <= static_cast<size_t>(argbuf_index))
    argbuf.resize(argbuf_index + 1);

  std::vector<command> commands;
  commands.push_back(make_command(env, argbuf, 0));
  for (int i = 0; i < argbuf_index; i++)
    if (argbuf[i] && strcmp(argbuf[i], "|") == 0) {
      argbuf[i] = nullptr;
      commands.push_back(make_command(env, argbuf, i + 1));
    }
  argbuf[argbuf_index] = nullptr;

  if (env.opts.verbose_flag) {
    echo_commands(env.opts, commands);
    if (env.opts.verbose_only_flag) {
      env.diag.execution_count++;
      return 0;
    }
  }

  // A command that would write over an input file fails its input instead
  // of destroying the user's file.
  for (const command& cmd : commands)
    if (const char* input = clobbered_input(env.exec.inputs, cmd.argv)) {
      error(env.diag, "refusing to overwrite input file '%s' with the output of %s", input,
            cmd.prog);
      return -1;
    }

  warn_about_host_components(env.diag, commands);

  // What each program is started with: its words, or for a link too long for the host
  // the linker's name and a response file (for the linker, or gather2 in its place). The
  // words themselves still tell its output.
  std::vector<const char**> run_argv(commands.size());
  std::vector<std::vector<const char*>> short_argvs(commands.size());
  for (size_t i = 0; i < commands.size(); i++) {
    run_argv[i] = commands[i].argv;
    if ((strcmp(commands[i].prog, "ld") == 0 || strcmp(commands[i].prog, "gather2") == 0) &&
        use_linker_response_file(env.temps, env.host, env.diag, commands[i].argv, short_argvs[i]))
      run_argv[i] = short_argvs[i].data();
  }

  int n_commands = static_cast<int>(commands.size());
  pex_ptr pex(pex_init(PEX_USE_PIPES | (env.opts.report_times ? PEX_RECORD_TIMES : 0)));
  if (!pex)
    pfatal_with_name(env.diag, "pex_init failed");

  for (int i = 0; i < n_commands; i++) {
    const command& cmd = commands[i];
    int flags = (i + 1 == n_commands ? PEX_LAST : 0) | (cmd.found ? 0 : PEX_SEARCH);
    int err = 0;
    stop_signals_held held;
    pex->child_sigmask = held.previous();
    note_started_output(env.exec.outputs, i, cmd.argv);
    const char* errmsg =
        pex_run(pex.get(), flags, cmd.argv[0], const_cast<char* const*>(run_argv[i]), &err);
    pex->child_sigmask = nullptr;
    if (errmsg)
      report_run_failure(env.diag, cmd, errmsg, err);
    if (i < max_tracked_children) {
      env.exec.leads_group[i].store(pex->last_child_leads_group, std::memory_order_release);
      env.exec.running[i].store(pex->children.back(), std::memory_order_release);
    }
  }

  env.diag.execution_count++;

  std::vector<int> statuses(n_commands);
  bool waited = pex_get_status(pex.get(), n_commands, statuses.data());
  forget_running_children(env.exec);
  if (!waited)
    pfatal_with_name(env.diag, "failed to get exit status");
  std::vector<pex_time> times(n_commands);
  if (env.opts.report_times && !pex_get_times(pex.get(), n_commands, times.data()))
    pfatal_with_name(env.diag, "failed to get process times");
  pex.reset();

  int ret_code = 0;
  for (int i = 0; i < n_commands; i++) {
    int status = statuses[i];
    int low = status & 0xff;
    if (low != 0 && low != 0x7f) {
      // The component may have left a partly written output, and so may the others of its
      // pipeline, reading what it wrote before it died; its input has failed.
      remove_started_outputs(env.exec.outputs, env.exec.inputs);
      delete_failure_queue(env.temps, env.exec.inputs, env.diag, env.opts.verbose_flag);
      report_signal(env.diag, commands[i], status);
    }
    int exit_code = (status >> 8) & 0xff;
    if (low == 0 && exit_code > 0) {
      if (exit_code > env.diag.greatest_status)
        env.diag.greatest_status = exit_code;
      ret_code = -1;
    }
    if (env.opts.report_times) {
      double user = seconds(times[i].user_seconds, times[i].user_microseconds);
      double system = seconds(times[i].system_seconds, times[i].system_microseconds);
      if (user + system != 0.0)
        notice("# %s %.2f %.2f\n", commands[i].prog, user, system);
    }
  }
  forget_started_outputs(env.exec.outputs);
  return ret_code;
}

}  // namespace tern
