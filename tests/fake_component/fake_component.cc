// A stand-in for the component programs front1, as and ld. It is installed under those names
// in fake installation trees and records, for every run, what the driver handed it: the
// argument vector, the working directory, what its standard streams are, which other
// descriptors it holds, and its environment. It then behaves like a well-mannered component:
// it reads standard input when asked to, writes the file after "-o", and on request sleeps,
// burns processor time, kills itself with a signal or exits with a chosen code.
//
// Log (the file named by FAKE_LOG, appended; one record per run, written with one write
// under an exclusive lock so that the members of a pipeline never mix their records):
//   @run PID
//   KEY VALUE        one line per item; VALUE escaped (see escape())
//   @end
// Keys: prog, arg (one per element of argv, argv[0] first), cwd, stdin, stdout, stderr
// (fifo, reg, chr, sock, dir, other or closed), fd (one per descriptor above 2:
// "N TARGET"), env (one per variable, "NAME=VALUE"), stdin_bytes, stdin_head (the first
// line read from standard input), output (the file written, "-" for standard output).
//
// Requests, by environment variables keyed by the program name (the last component of
// argv[0]): FAKE_EXIT_<prog>, FAKE_SIGNAL_<prog>, FAKE_SLEEP_<prog> (seconds, fractions
// allowed), FAKE_BUSY_<prog> (milliseconds of processor time to burn), FAKE_STDERR_<prog>
// (a text written to standard error), FAKE_IGNORE_<prog> (a signal number the program
// ignores), FAKE_CHILD_<prog> (seconds: the program starts a child of its own that sleeps
// so long, with the same signals ignored; logged as "child PID"). Each value is either a plain
// value, which applies to every run, or a list "WORD=VALUE,WORD=VALUE" that applies the first VALUE
// whose WORD is one of the run's arguments.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "descriptors.h"

extern char** environ;

namespace {

std::string escape(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    if (c == '\\' || c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string stream_kind(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0)
    return "closed";
  if (S_ISFIFO(st.st_mode))
    return "fifo";
  if (S_ISREG(st.st_mode))
    return "reg";
  if (S_ISCHR(st.st_mode))
    return "chr";
  if (S_ISSOCK(st.st_mode))
    return "sock";
  if (S_ISDIR(st.st_mode))
    return "dir";
  return "other";
}

// Descriptors above 2 that the program holds, with what they refer to.
std::vector<std::string> open_descriptors() {
  std::vector<std::string> fds;
  for (int fd : fake::descriptors_above_stderr()) {
    char target[4096];
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    target[n < 0 ? 0 : n] = '\0';
    fds.push_back(std::to_string(fd) + " " + target);
  }
  return fds;
}

bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string read_all(int fd) {
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    data.append(buf, static_cast<size_t>(n));
  }
  return data;
}

bool is_regular_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The value of the request variable NAME_<prog> that applies to this run, if any.
std::optional<std::string> request(const char* name, const std::string& prog,
                                   const std::vector<std::string>& args) {
  std::string var = std::string(name) + "_" + prog;
  const char* value = std::getenv(var.c_str());
  if (value == nullptr)
    return std::nullopt;
  std::string text = value;
  if (text.find('=') == std::string::npos)
    return text;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    size_t eq = item.find('=');
    if (eq != std::string::npos) {
      std::string word = item.substr(0, eq);
      for (size_t i = 1; i < args.size(); ++i)
        if (args[i] == word)
          return item.substr(eq + 1);
    }
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return std::nullopt;
}

void burn_cpu(long milliseconds) {
  timespec start;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
  volatile unsigned long sink = 0;
  for (;;) {
    for (int i = 0; i < 100000; ++i)
      sink = sink + static_cast<unsigned long>(i);
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    long elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (elapsed >= milliseconds)
      break;
  }
}

void sleep_for(double seconds) {
  timespec ts;
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

void append_log(const std::string& record) {
  const char* log = std::getenv("FAKE_LOG");
  if (log == nullptr)
    return;
  int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return;
  flock(fd, LOCK_EX);
  write_all(fd, record);
  flock(fd, LOCK_UN);
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  std::string argv0 = argc > 0 ? args[0] : "";
  // npos + 1 is 0: a name without a directory is taken whole.
  std::string prog = argv0.substr(argv0.find_last_of('/') + 1);

  // What the driver handed over, gathered before this program opens anything itself.
  std::vector<std::string> fds = open_descriptors();
  std::string kinds[3] = {stream_kind(0), stream_kind(1), stream_kind(2)};
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr)
    cwd[0] = '\0';

  std::string output;
  std::vector<std::string> inputs;
  bool dash_input = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (args[i] == "-") {
      dash_input = true;
    } else if (!args[i].empty() && args[i][0] != '-' && is_regular_file(args[i])) {
      inputs.push_back(args[i]);
    }
  }

  if (auto sig = request("FAKE_IGNORE", prog, args))
    signal(std::atoi(sig->c_str()), SIG_IGN);
  pid_t child = 0;
  if (auto seconds = request("FAKE_CHILD", prog, args)) {
    child = fork();
    if (child == 0) {
      sleep_for(std::atof(seconds->c_str()));
      _exit(0);
    }
  }

  if (auto busy = request("FAKE_BUSY", prog, args))
    burn_cpu(std::atol(busy->c_str()));

  // A component reads its input from a pipe to the end, so the writer never meets a closed
  // pipe; "-" asks for standard input in any case.
  std::string stdin_data;
  bool read_stdin = dash_input || kinds[0] == "fifo";
  if (read_stdin)
    stdin_data = read_all(0);

  if (auto text = request("FAKE_STDERR", prog, args))
    write_all(2, *text + "\n");

  bool output_failed = false;
  if (!output.empty()) {
    std::string content = prog;
    for (size_t i = 1; i < args.size(); ++i)
      content += " " + args[i];
    content += "\n";
    for (const std::string& input : inputs) {
      int fd = open(input.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0)
        continue;
      content += "<<< " + input + "\n" + read_all(fd);
      close(fd);
    }
    content += stdin_data;
    if (output == "-") {
      output_failed = !write_all(1, content);
    } else {
      int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      output_failed = fd < 0 || !write_all(fd, content);
      if (fd >= 0)
        close(fd);
    }
  }

  std::string record = "@run " + std::to_string(getpid()) + "\n";
  record += "prog " + escape(prog) + "\n";
  for (const std::string& arg : args)
    record += "arg " + escape(arg) + "\n";
  record += "cwd " + escape(cwd) + "\n";
  record += "stdin " + kinds[0] + "\nstdout " + kinds[1] + "\nstderr " + kinds[2] + "\n";
  for (const std::string& fd : fds)
    record += "fd " + escape(fd) + "\n";
  for (char** env = environ; *env != nullptr; ++env)
    record += "env " + escape(*env) + "\n";
  if (read_stdin) {
    record += "stdin_bytes " + std::to_string(stdin_data.size()) + "\n";
    record += "stdin_head " + escape(stdin_data.substr(0, stdin_data.find('\n'))) + "\n";
  }
  if (!output.empty())
    record += "output " + escape(output) + "\n";
  if (child > 0)
    record += "child " + std::to_string(child) + "\n";
  record += "@end\n";
  append_log(record);

  if (output_failed) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", prog.c_str(), output.c_str(),
                 std::strerror(errno));
    return 1;
  }

  if (auto seconds = request("FAKE_SLEEP", prog, args))
    sleep_for(std::atof(seconds->c_str()));

  if (auto sig = request("FAKE_SIGNAL", prog, args)) {
    int number = std::atoi(sig->c_str());
    // No core file in the test's directories, and no handler of a runtime library in the way.
    rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigaction(number, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, number);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    kill(getpid(), number);
  }

  if (auto code = request("FAKE_EXIT", prog, args))
    return std::atoi(code->c_str());
  return 0;
}
