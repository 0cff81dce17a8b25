/*
 * Starts the driver in a throwaway directory tree and reports what it and the components it ran
 * have done. Constructing a scratch builds the tree with a copy of the driver and links to the
 * fake components; run then starts the driver with a controlled environment, descriptors, signals
 * and process group, and returns how it ended and what it printed. The components' own records are
 * read back from the file named by FAKE_LOG, which run does not clear, so several runs in one
 * scratch share a log. ended_as and argv_pattern compare these results with a test's expectations.
 */
#include "tests/blackbox/harness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "support/build_settings.h"
#include "tests/fake_component/descriptors.h"

namespace blackbox {

namespace {

// A final newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b", and an empty text gives no lines.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

// Takes lower-case digits only; -1 for any other character is what lets unescape leave a malformed
// escape as it stands.
int hex_value(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Undoes the escaping of the fake component's log ("\xHH" for every byte that is not a
// printable ASCII character other than the backslash).
std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs four characters, so a cut-off one at the end of the text is copied
    // unchanged. "\x5c" becomes 5 * 16 + 12 = 92, the backslash itself.
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
        hex_value(text[i + 2]) >= 0 && hex_value(text[i + 3]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 2]) * 16 + hex_value(text[i + 3]));
      // The loop's own increment steps over the fourth character.
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Descriptors of the test process must not reach the driver: every one above 2 is made
// close-on-exec before a start, so what a component holds beyond 2 is the driver's doing.
void close_on_exec_all() {
  for (int fd : fake::descriptors_above_stderr()) {
    int flags = fcntl(fd, F_GETFD);
    // A descriptor that is no longer open gives -1 here and is passed over.
    if (flags >= 0)
      fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

}  // namespace

// The test for an empty argv matters: begin() + 1 would lie past the end of it.
std::vector<std::string> component_run::args() const {
  return argv.empty() ? argv : std::vector<std::string>(argv.begin() + 1, argv.end());
}

// nullopt tells a variable that was not set from one that was set to the empty string.
std::optional<std::string> component_run::getenv(const std::string& name) const {
  auto it = env.find(name);
  if (it == env.end())
    return std::nullopt;
  return it->second;
}

// The first "-o" counts. The bound i + 1 keeps a final "-o" with no word after it from reading
// past the end; that gives "" like no "-o" at all.
std::string component_run::output_arg() const {
  for (size_t i = 1; i + 1 < argv.size(); ++i)
    if (argv[i] == "-o")
      return argv[i + 1];
  return "";
}

// compare clamps the range to the word's length, so a word shorter than the prefix does not match.
// The program name at index 0 is not considered.
std::vector<std::string> component_run::words_with_prefix(const std::string& prefix) const {
  std::vector<std::string> words;
  for (size_t i = 1; i < argv.size(); ++i)
    if (argv[i].compare(0, prefix.size(), prefix) == 0)
      words.push_back(argv[i]);
  return words;
}

std::vector<std::string> run_result::err_lines() const { return split_lines(err); }
std::vector<std::string> run_result::out_lines() const { return split_lines(out); }

// GoogleTest finds this function by its name and argument type when it prints a run_result. A
// timeout is tested first because run leaves the exit fields unset in that case. Long output is
// cut so that a failure message stays readable.
void PrintTo(const run_result& r, std::ostream* os) {
  *os << "{";
  if (r.timed_out)
    *os << "timed out";
  else if (r.exited)
    *os << "exit " << r.exit_code;
  else
    *os << "signal " << r.term_signal;
  *os << ", stdout \"" << r.out.substr(0, 2000) << "\", stderr \"" << r.err.substr(0, 4000)
      << "\"}";
}

scratch::scratch() {
  const char* base = std::getenv("TERN_BLACKBOX_SCRATCH");
  fs::path parent = base != nullptr ? fs::path(base) : fs::temp_directory_path();
  fs::create_directories(parent);
  std::string templ = (parent / "tern-bb-XXXXXX").string();
  // mkdtemp replaces the six X's in the buffer of templ itself, so templ holds the real name
  // afterwards.
  if (mkdtemp(templ.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
  // The driver names its installation by canonical paths; so does the harness.
  dir_ = fs::canonical(templ);
  root_ = dir_ / "root";
  fs::create_directories(tmp());
  fs::create_directories(work());
  // run points PATH here, so that components installed on the host cannot stand in for one a test
  // has removed.
  fs::create_directories(dir_ / "empty-path");
  fs::create_directories(root_ / "bin");
  // A copy rather than a link: the canonical path of a link would lead out of this tree to the
  // built driver.
  fs::copy_file(TERN_DRIVER_PATH, driver());
  for (const char* name : {"front1", "as", "ld"})
    install_component(name);
  // The default start file of each device family the tests use, each in its variant
  // directory ("." for the top directory).
  write(libdir() / "crts8515.o", "start file crts8515.o\n");
  write(libdir() / "avr4" / "crtm8.o", "start file avr4/crtm8.o\n");
  write(libdir() / "avr5" / "crtm128.o", "start file avr5/crtm128.o\n");
}

// Setting TERN_BLACKBOX_KEEP to any value, even an empty one, keeps the tree for inspection.
// Permissions are added to a directory before the iterator steps into it, so it can be listed and
// emptied. Links are left out because changing permissions through one would alter its target,
// perhaps outside the tree.
scratch::~scratch() {
  if (std::getenv("TERN_BLACKBOX_KEEP") != nullptr)
    return;
  std::error_code ec;
  // A test may leave a directory without write permission behind.
  for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir_, ec);
}

// Every name links to the same fake program. Creating the link throws if the name is already
// there, so remove_component has to come first when one is replaced.
void scratch::install_component(const std::string& name, const std::optional<fs::path>& dir) {
  fs::path where = dir ? *dir : libexec();
  fs::create_directories(where);
  fs::create_symlink(TERN_FAKE_COMPONENT_PATH, where / name);
}

void scratch::remove_component(const std::string& name) { fs::remove(libexec() / name); }

// A relative path is taken from the working directory of the runs, an absolute one as it stands.
// Missing parent directories are made, and an existing file is replaced.
void scratch::write(const fs::path& path, const std::string& content) const {
  fs::path full = path.is_absolute() ? path : work() / path;
  fs::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out << content;
}

// rename does not copy, so the new place must be on the same file system. root_ follows the move
// so that it keeps naming the installation.
void scratch::move_root(const fs::path& new_root) {
  fs::rename(root_, new_root);
  root_ = new_root;
}

run_result scratch::run(const std::vector<std::string>& args, const run_options& options) {
  // The driver gets these variables and nothing from the test's own environment. An option with a
  // value adds or replaces one; an option holding nullopt removes it, which is how a test runs
  // without TMPDIR.
  std::map<std::string, std::string> env = {
      {"PATH", (dir_ / "empty-path").string()},
      {"TMPDIR", tmp().string()},
      {"FAKE_LOG", log_path().string()},
  };
  for (const auto& [name, value] : options.env) {
    if (value)
      env[name] = *value;
    else
      env.erase(name);
  }
  std::vector<std::string> env_texts;
  for (const auto& [name, value] : env)
    env_texts.push_back(name + "=" + value);
  // The pointers are taken only after the last string is in place: a push_back that grows the
  // vector moves the strings and would leave earlier pointers dangling. The same order holds for
  // argv below.
  std::vector<char*> envp;
  for (std::string& text : env_texts)
    envp.push_back(text.data());
  envp.push_back(nullptr);

  std::vector<std::string> arg_texts;
  // The name the driver sees as argv[0] can be chosen apart from the file that is executed, which
  // is options.program.
  arg_texts.push_back(options.argv0 ? *options.argv0 : driver().string());
  arg_texts.insert(arg_texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : arg_texts)
    argv.push_back(text.data());
  argv.push_back(nullptr);

  fs::path in_path = "/dev/null";
  if (options.stdin_data) {
    in_path = dir_ / "driver.stdin";
    // The unnamed stream is destroyed at the end of this statement, so the data is in the file
    // before the driver opens it.
    std::ofstream(in_path, std::ios::binary | std::ios::trunc) << *options.stdin_data;
  }
  fs::path out_path = dir_ / "driver.stdout";
  fs::path err_path = dir_ / "driver.stderr";
  std::string cwd = (options.cwd ? *options.cwd : work()).string();
  std::string program = (options.program ? *options.program : driver()).string();

  // Standard output and error are regular files, so that a pipe in a component's record can
  // only be one the driver made.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  // A file the test names is opened as it is, neither created nor truncated, so it must exist
  // already; otherwise the start fails.
  if (options.stdout_file)
    posix_spawn_file_actions_addopen(&actions, 1, options.stdout_file->c_str(), O_WRONLY, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  int broken[2] = {-1, -1};
  // With the read end closed before the start, the driver's first write to standard error meets a
  // broken pipe. O_CLOEXEC keeps the original descriptor out of the driver; the duplicate at 2
  // does not carry that flag.
  if (options.stderr_reader_gone && pipe2(broken, O_CLOEXEC) == 0) {
    close(broken[0]);
    posix_spawn_file_actions_adddup2(&actions, broken[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  // The actions are carried out in the order they were added, so a relative stdout_file is still
  // resolved in the harness's directory, before this change.
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so one that the test process happens to ignore
  // would not end the driver. Those a test wants ignored are left out, since resetting them would
  // undo the setting made below.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGCHLD})
    if (std::find(options.ignored_signals.begin(), options.ignored_signals.end(), sig) ==
        options.ignored_signals.end())
      sigaddset(&defaults, sig);
  // Blocked signals are inherited too; without an empty mask a signal sent by a test could stay
  // pending.
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  // A group of its own, so that whatever the driver leaves running can be ended with it.
  posix_spawnattr_setpgroup(&attr, 0);
  // Each attribute set above has effect only when its flag is given here.
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  close_on_exec_all();

  // An ignored signal is inherited as ignored; the harness ignores it only for the start.
  std::vector<std::pair<int, struct sigaction>> saved;
  for (int sig : options.ignored_signals) {
    struct sigaction ignore, old;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigaction(sig, &ignore, &old);
    saved.emplace_back(sig, old);
  }

  // A driver that ends by SIGQUIT leaves no core file in the test's directories.
  struct rlimit core;
  // The limit is lowered in the test process itself, where children inherit it, and is not
  // restored. The hard limit is left alone.
  if (getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur != 0) {
    core.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &core);
  }

  run_result result;
  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp.data());
  if (broken[1] >= 0)
    close(broken[1]);
  // The old actions come back before rc is looked at, so a failed start restores them as well.
  for (auto& [sig, old] : saved)
    sigaction(sig, &old, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns its error number instead of setting errno, hence strerror(rc).
  if (rc != 0) {
    result.err = "harness: posix_spawn " + program + ": " + std::strerror(rc);
    return result;
  }
  // The callback runs on this thread before the driver is waited for. Even if the driver has
  // already ended, its pid cannot have been reused, so the callback may send signals to it. The
  // deadline is set afterwards, so time spent here does not count against it.
  if (options.while_running)
    options.while_running(pid);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
  int status = 0;
  for (;;) {
    // Polling instead of a blocking wait leaves room for the deadline.
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid)
      break;
    if (done < 0 && errno != EINTR)
      break;
    if (std::chrono::steady_clock::now() > deadline) {
      result.timed_out = true;
      // A negative pid addresses the whole group, whose number is the driver's pid because of the
      // group attribute set above. The wait that follows reaps the driver.
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Components the driver left behind (after an interrupt, say) go with its group.
  kill(-pid, SIGKILL);
  // After a timeout the status shows the harness's own SIGKILL, which must not be reported as the
  // way the driver ended.
  if (!result.timed_out) {
    if (WIFEXITED(status)) {
      result.exited = true;
      result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      result.term_signal = WTERMSIG(status);
    }
  }
  // Output sent to a file the test named, or into the broken pipe, is not read back and shows as
  // empty.
  result.out = options.stdout_file ? "" : read_file(out_path);
  result.err = options.stderr_reader_gone ? "" : read_file(err_path);
  return result;
}

// Each "@run" line opens a record and "@end" closes it; lines outside a record and unknown keys
// are skipped. A record with no "@end" is returned all the same, holding what was written so far.
// A log that does not exist yet gives no runs.
std::vector<component_run> scratch::log() const {
  std::vector<component_run> runs;
  component_run* cur = nullptr;
  for (const std::string& line : split_lines(read_file(log_path()))) {
    size_t space = line.find(' ');
    std::string key = line.substr(0, space);
    // Lines are split before values are unescaped, so an escaped newline inside an argument does
    // not end its line.
    std::string value = space == std::string::npos ? "" : unescape(line.substr(space + 1));
    if (key == "@run") {
      runs.emplace_back();
      // Growing the vector may move its elements, so the pointer is taken anew after each
      // emplace_back and not kept across one.
      cur = &runs.back();
      cur->pid = static_cast<pid_t>(std::atol(value.c_str()));
    } else if (cur == nullptr) {
      continue;
    } else if (key == "@end") {
      cur = nullptr;
    } else if (key == "prog") {
      cur->prog = value;
    } else if (key == "arg") {
      cur->argv.push_back(value);
    } else if (key == "cwd") {
      cur->cwd = value;
    } else if (key == "stdin") {
      cur->stdin_kind = value;
    } else if (key == "stdout") {
      cur->stdout_kind = value;
    } else if (key == "stderr") {
      cur->stderr_kind = value;
    } else if (key == "fd") {
      cur->fds.push_back(value);
    } else if (key == "env") {
      // Only the first "=" separates: "A=b=c" sets A to "b=c".
      size_t eq = value.find('=');
      cur->env[value.substr(0, eq)] = eq == std::string::npos ? "" : value.substr(eq + 1);
    } else if (key == "stdin_bytes") {
      cur->stdin_bytes = static_cast<size_t>(std::atoll(value.c_str()));
    } else if (key == "stdin_head") {
      cur->stdin_head = value;
    } else if (key == "output") {
      cur->output = value;
    } else if (key == "child") {
      cur->child = static_cast<pid_t>(std::atol(value.c_str()));
    }
  }
  return runs;
}

std::vector<component_run> scratch::runs_of(const std::string& prog) const {
  std::vector<component_run> runs;
  for (component_run& run : log())
    if (run.prog == prog)
      runs.push_back(std::move(run));
  return runs;
}

// Reads the whole log again every 5 ms until a record of the program appears. That record may
// still be incomplete when this returns true. A timeout of 0 returns false without looking.
bool scratch::wait_for_run(const std::string& prog, int timeout_seconds) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!runs_of(prog).empty())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::vector<std::string> scratch::tmp_entries() const { return dir_entries(tmp()); }
std::vector<std::string> scratch::work_entries() const { return dir_entries(work()); }

argv_pattern::argv_pattern(const scratch& sc) : tmp_(sc.tmp()) {
  std::string root = sc.seen_root();
  // The values are fixed at construction; later changes to the scratch do not reach them.
  vars_ = {{"%X", root + "/libexec/tern/" + machine_dir},
           {"%M", root + "/lib/tern/" + machine_dir},
           {"%L", root + "/lib/tern"},
           {"%R", root},
           {"%T", sc.tmp().string()},
           {"%W", sc.work().string()}};
}

std::string argv_pattern::expand(const std::string& word) const {
  std::string out = word;
  for (const auto& [name, value] : vars_) {
    // The search goes on behind the inserted value, so a value that contains its own name cannot
    // loop forever. With a root of "/r", "-I%L/x" becomes "-I/r/lib/tern/x".
    for (size_t at = out.find(name); at != std::string::npos;
         at = out.find(name, at + value.size()))
      out.replace(at, name.size(), value);
  }
  return out;
}

// The tag is the whole pattern word with its "$" and suffix, so "$1.s" and "$1.o" are separate
// entries. An unbound tag gives "".
std::string argv_pattern::temp(const std::string& tag) const {
  auto it = temps_.find(tag);
  return it == temps_.end() ? "" : it->second;
}

::testing::AssertionResult argv_pattern::match(const std::vector<std::string>& actual,
                                               const std::vector<std::string>& pattern) {
  bool ok = actual.size() == pattern.size();
  std::ostringstream report;
  for (size_t i = 0; i < std::max(actual.size(), pattern.size()); ++i) {
    std::string got = i < actual.size() ? actual[i] : "<none>";
    std::string want = i < pattern.size() ? pattern[i] : "<none>";
    bool same;
    if (i < pattern.size() && !want.empty() && want[0] == '$') {
      size_t dot = want.find('.');
      // The suffix starts at the first dot, ".s" for "$1.s"; a tag without a dot demands a name
      // without a suffix.
      std::string suffix = dot == std::string::npos ? "" : want.substr(dot);
      auto bound = temps_.find(want);
      if (bound != temps_.end()) {
        same = got == bound->second;
        want += " = " + bound->second;
      } else {
        same = full_match(got, temp_name_regex(tmp_, suffix));
        // Different tags must be different files, so a name already bound to another tag is
        // refused.
        for (const auto& [tag, name] : temps_)
          if (name == got)
            same = false;
        if (same)
          temps_[want] = got;
        want += " (a new temporary)";
      }
    } else {
      if (i < pattern.size())
        want = expand(want);
      same = got == want;
    }
    ok = ok && same;
    report << (same ? "    " : " >> ") << "[" << i << "] " << got;
    if (!same)
      report << "   expected: " << want;
    report << "\n";
  }
  if (ok)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "argument vector differs:\n" << report.str();
}

::testing::AssertionResult ended_as(const scratch& sc, const run_result& r, const outcome& want) {
  // Differences are collected rather than stopping at the first, so one failure shows them all.
  // Optional fields left at nullopt are not checked.
  std::ostringstream diff;
  auto compare = [&](const char* what, const auto& got, const auto& expected) {
    if (got != expected)
      diff << "\n  " << what << ": " << ::testing::PrintToString(got)
           << "\n    expected: " << ::testing::PrintToString(expected);
  };
  // A run that timed out or died by a signal fails here whatever status is wanted.
  if (!r.exited || r.exit_code != want.status)
    diff << "\n  expected exit status " << want.status;
  if (want.err)
    compare("standard error", r.err, *want.err);
  if (want.out)
    compare("standard output", r.out, *want.out);
  if (want.progs)
    compare("components", progs(sc.log()), *want.progs);
  if (want.work)
    compare("working directory", sc.work_entries(), *want.work);
  // Not optional: a run that leaves anything in the temporary directory fails whatever the test
  // asked about.
  compare("temporary directory", sc.tmp_entries(), std::vector<std::string>{});
  if (diff.str().empty())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the run " << ::testing::PrintToString(r) << " differs:" << diff.str();
}

std::string relocated(const scratch& sc, const std::string& configured_dir) {
  std::string prefix = tern::configured_prefix;
  // The prefix must end at a path boundary. With a prefix of "/usr", "/usr/lib/tern/" becomes the
  // seen root plus "/lib/tern/", while "/usrlocal/lib" is returned unchanged.
  if (configured_dir.compare(0, prefix.size(), prefix) == 0 &&
      (configured_dir.size() == prefix.size() || configured_dir[prefix.size()] == '/'))
    return sc.seen_root() + configured_dir.substr(prefix.size());
  return configured_dir;
}

std::vector<std::string> program_dirs(const scratch& sc) {
  const std::string ms = std::string(machine_dir) + "/";
  std::string libexec = sc.seen_root() + "/libexec/tern/";
  std::string lib = sc.seen_root() + "/lib/tern/";
  std::string fallback_libexec = relocated(sc, "/usr/libexec/tern/");
  std::string fallback_lib = relocated(sc, "/usr/lib/tern/");
  // The "../" parts are kept as text; resolving them would give a different string. The list below
  // likewise keeps its repeated entries and their order.
  std::string tool = lib + ms + "../../../../avr/bin/";
  return {libexec + ms,
          libexec,
          libexec + ms,
          libexec + ms,
          libexec + "avr/",
          lib + ms,
          lib + "avr/",
          fallback_libexec + ms,
          fallback_libexec + "avr/",
          fallback_lib + ms,
          fallback_lib + "avr/",
          tool + ms,
          tool,
          tool + ms,
          tool};
}

// Built like program_dirs, again with repeats and unresolved "../" parts, but only from library
// directories.
std::vector<std::string> library_dirs(const scratch& sc) {
  const std::string ms = std::string(machine_dir) + "/";
  std::string lib = sc.seen_root() + "/lib/tern/";
  std::string tool = lib + ms + "../../../../avr/lib/";
  return {lib + ms,  lib,  lib + ms,  relocated(sc, "/usr/lib/tern/") + ms,
          tool + ms, tool, tool + ms, tool};
}

// A file that is missing or cannot be opened reads as "", the same as an empty one. log and
// process_runs rely on this instead of testing for the file first.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string join(const std::vector<std::string>& parts, const std::string& sep) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i)
    text += (i ? sep : "") + parts[i];
  return text;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The whole text has to match, not a part of it. The syntax is POSIX extended, and a malformed
// pattern throws std::regex_error.
bool full_match(const std::string& text, const std::string& regex) {
  return std::regex_match(text, std::regex(regex, std::regex::extended));
}

// Makes a literal text usable inside a pattern for full_match: "a.s" becomes "a\.s", so the dot no
// longer matches any character.
std::string regex_quote(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::strchr(".[]{}()\\*+?|^$", c) != nullptr)
      out += '\\';
    out += c;
  }
  return out;
}

// For "/tmp" and ".s" the pattern accepts "/tmp/ccAb12Cd.s". The separator is added even when dir
// already ends in one, so "tmp/" demands "tmp//cc" and so on.
std::string temp_name_regex(const fs::path& dir, const std::string& suffix) {
  return regex_quote(dir.string()) + "/cc[A-Za-z0-9]{6}" + regex_quote(suffix);
}

std::vector<std::string> progs(const std::vector<component_run>& runs) {
  std::vector<std::string> names;
  for (const component_run& run : runs)
    names.push_back(run.prog);
  return names;
}

// Sorted because the iterator's order is unspecified and callers compare whole lists.
// Subdirectories and hidden files are included. A directory that cannot be read gives an empty
// list, so an empty result does not prove that it exists.
std::vector<std::string> dir_entries(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The link itself is examined, not its target, so a dangling symbolic link counts as existing.
bool path_exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool process_runs(pid_t pid) {
  // The state follows the name, which is in parentheses and may hold blanks.
  std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  // Searching from the end copes with a name that itself holds a parenthesis. In "42 (a b) S 1"
  // the last one is at 7 and the state at 9. A process that is gone has no file, so the text is
  // empty and the answer is false.
  size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size())
    return false;
  char state = stat[close + 2];
  // A zombie still has a pid and would answer kill(pid, 0), but it no longer runs anything, so it
  // counts as ended.
  return state != 'Z' && state != 'X';
}

bool process_ends_within(pid_t pid, int milliseconds) {
  // The time is counted in sleeps of 10 ms, so 5000 allows 500 of them and the real wait can be
  // somewhat longer. With 0 the process is looked at once.
  for (int waited = 0; process_runs(pid); waited += 10) {
    if (waited >= milliseconds)
      return false;
    usleep(10 * 1000);
  }
  return true;
}

}  // namespace blackbox
