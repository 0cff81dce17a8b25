// Black-box harness: a scratch directory per test holding a fake installation tree (a copy of
// the built driver and the fake component under the names of the real ones), a private
// temporary directory and a working directory; runs the driver in it with a clean
// environment and reads back what the fake components recorded.
//
// TERN_BLACKBOX_SCRATCH names the directory that holds the scratch directories (the system's
// temporary directory by default); with TERN_BLACKBOX_KEEP set they are kept for a look.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace blackbox {

namespace fs = std::filesystem;

/// One run of a fake component, as it recorded itself.
struct component_run {
  pid_t pid = 0;
  std::string prog;               // last component of argv[0]
  std::vector<std::string> argv;  // argv[0] included
  std::string cwd;
  std::string stdin_kind, stdout_kind, stderr_kind;  // fifo, reg, chr, closed, ...
  std::vector<std::string> fds;                      // "N TARGET" for each descriptor above 2
  std::map<std::string, std::string> env;
  std::optional<size_t> stdin_bytes;  // set when the component read its standard input
  std::string stdin_head;             // first line read from standard input
  std::string output;                 // the file written ("-" for standard output), or ""
  pid_t child = 0;                    // the child the component started, if any

  /// The arguments after argv[0].
  std::vector<std::string> args() const;
  /// The value of an environment variable, or nullopt when it was not set.
  std::optional<std::string> getenv(const std::string& name) const;
  /// The word after the first "-o", or "" when there is none.
  std::string output_arg() const;
  /// The words that begin with prefix, in order.
  std::vector<std::string> words_with_prefix(const std::string& prefix) const;
};

/// How a run of the driver ended and what it printed.
struct run_result {
  bool exited = false;  // ended by exit (exit_code valid)
  int exit_code = -1;
  int term_signal = 0;  // signal that ended it, or 0
  bool timed_out = false;
  std::string out, err;

  /// Standard error split into lines (without the newlines).
  std::vector<std::string> err_lines() const;
  /// Standard output split into lines.
  std::vector<std::string> out_lines() const;
};

/// Prints a run result in test failure messages.
void PrintTo(const run_result& r, std::ostream* os);

/// How to run the driver; every field has a default.
struct run_options {
  /// argv[0]; the path of the tree's driver by default.
  std::optional<std::string> argv0;
  /// The program started; the tree's driver by default.
  std::optional<fs::path> program;
  /// Changes to the clean environment (PATH, TMPDIR, FAKE_LOG): a value sets the variable,
  /// nullopt removes it.
  std::map<std::string, std::optional<std::string>> env;
  /// Working directory; the scratch working directory by default.
  std::optional<fs::path> cwd;
  /// Standard input (a regular file holding this text); /dev/null by default.
  std::optional<std::string> stdin_data;
  /// An existing file or device opened for writing as standard output instead of the regular
  /// file the harness reads back (run_result::out is then empty).
  std::optional<fs::path> stdout_file;
  /// Standard error is a pipe whose reader has gone (run_result::err is then empty).
  bool stderr_reader_gone = false;
  /// Signals the driver inherits as ignored (the others have their default action).
  std::vector<int> ignored_signals;
  /// Called with the driver's process id right after it started, before it is waited for.
  std::function<void(pid_t)> while_running;
  /// After this the driver's process group is killed and the result marked timed out.
  int timeout_seconds = 120;
};

/// The version directory below the machine directory of every installation directory.
inline constexpr const char* machine_dir = "avr/4.1.2";

/// A scratch directory with an installation tree; removed when destroyed.
class scratch {
public:
  scratch();
  ~scratch();
  scratch(const scratch&) = delete;
  scratch& operator=(const scratch&) = delete;

  /// The scratch directory itself (canonical path).
  const fs::path& dir() const { return dir_; }
  /// The installation root ("root" inside the scratch directory until move_root).
  const fs::path& root() const { return root_; }
  /// The private temporary directory given as TMPDIR.
  fs::path tmp() const { return dir_ / "tmp"; }
  /// The working directory of the driver.
  fs::path work() const { return dir_ / "work"; }
  /// The log of the fake components.
  fs::path log_path() const { return dir_ / "fake.log"; }
  /// ROOT/bin/avr-tern.
  fs::path driver() const { return root_ / "bin" / "avr-tern"; }
  /// ROOT/libexec/tern/avr/4.1.2, where the components live.
  fs::path libexec() const { return root_ / "libexec/tern" / machine_dir; }
  /// ROOT/lib/tern/avr/4.1.2, where start files, libraries and variant directories live.
  fs::path libdir() const { return root_ / "lib/tern" / machine_dir; }
  /// How the driver names ROOT when it finds itself through its own path ("ROOT/bin/..").
  std::string seen_root() const { return (root_ / "bin").string() + "/.."; }

  /// Installs the fake component under name in libexec() (or in dir when given).
  void install_component(const std::string& name, const std::optional<fs::path>& dir = {});
  /// Removes an installed component.
  void remove_component(const std::string& name);
  /// Writes a file (relative paths are taken from the working directory); makes parents.
  void write(const fs::path& path, const std::string& content = "") const;
  /// Renames the whole installation tree; root() follows.
  void move_root(const fs::path& new_root);

  /// Runs the driver with args (argv[1] onwards).
  run_result run(const std::vector<std::string>& args, const run_options& options = {});
  /// The component runs recorded so far, in the order they were logged.
  std::vector<component_run> log() const;
  /// The runs of one component.
  std::vector<component_run> runs_of(const std::string& prog) const;
  /// Waits until the log holds a run of prog; false after timeout_seconds.
  bool wait_for_run(const std::string& prog, int timeout_seconds = 30) const;
  /// Names in the temporary directory, sorted.
  std::vector<std::string> tmp_entries() const;
  /// Names in the working directory, sorted.
  std::vector<std::string> work_entries() const;

private:
  fs::path dir_;
  fs::path root_;
};

/// Matches argument vectors against patterns. In a pattern word "%R" stands for the
/// installation root as the driver names it, "%X" for the component directory below it,
/// "%L" for ROOT/lib/tern, "%M" for ROOT/lib/tern/avr/4.1.2, "%T" for the temporary directory
/// and "%W" for the working directory. A word "$TAG" stands for a temporary file in the
/// temporary directory whose name ends with the part of TAG from its first "." on: its first
/// occurrence binds it, later occurrences must give the same name, and different tags must
/// be different names. Bindings last for the life of the object.
class argv_pattern {
public:
  explicit argv_pattern(const scratch& sc);
  /// The word with the "%" names replaced.
  std::string expand(const std::string& word) const;
  /// Success if actual matches pattern word for word.
  ::testing::AssertionResult match(const std::vector<std::string>& actual,
                                   const std::vector<std::string>& pattern);
  /// The name bound to a "$TAG" word ("" if unbound).
  std::string temp(const std::string& tag) const;

private:
  std::vector<std::pair<std::string, std::string>> vars_;
  fs::path tmp_;
  std::map<std::string, std::string> temps_;
};

/// A configured installation directory as the driver relocates it into the tree (unchanged
/// when it lies outside the configured prefix).
std::string relocated(const scratch& sc, const std::string& configured_dir);
/// The program directories the driver searches in the default tree, in order, as
/// "-print-search-dirs" shows them and COMPILER_PATH exports them.
std::vector<std::string> program_dirs(const scratch& sc);
/// The library directories likewise (LIBRARY_PATH).
std::vector<std::string> library_dirs(const scratch& sc);

/// What a run of the driver must show: a black-box case is its arguments and one of these.
/// A field that is unset is not checked; the temporary directory must always be empty.
struct outcome {
  int status = 0;                                 // the run ends by exit with this status
  std::optional<std::string> err = "";            // standard error, exactly
  std::optional<std::vector<std::string>> progs;  // the components that ran, in order
  std::optional<std::string> out;                 // standard output, exactly
  std::optional<std::vector<std::string>> work;   // the working directory afterwards, sorted
};

/// Success if the run r in sc shows what want says (the components, the working and the
/// temporary directory as they are now); the failure lists every difference.
::testing::AssertionResult ended_as(const scratch& sc, const run_result& r, const outcome& want);

/// A fixture with a fresh scratch directory per test.
class fixture : public ::testing::Test {
protected:
  scratch sc;
};

/// The content of a file ("" when it cannot be read).
std::string read_file(const fs::path& path);
/// The texts joined by sep.
std::string join(const std::vector<std::string>& parts, const std::string& sep = " ");
/// The words of a followed by the words of b.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b);
/// true if the whole text matches the extended regular expression.
bool full_match(const std::string& text, const std::string& regex);
/// The regular expression matching a temporary file name in dir with the given suffix.
std::string temp_name_regex(const fs::path& dir, const std::string& suffix);
/// text with the regular-expression metacharacters escaped.
std::string regex_quote(const std::string& text);
/// The program names of the runs, in order.
std::vector<std::string> progs(const std::vector<component_run>& runs);
/// Names in a directory, sorted (none when it cannot be read).
std::vector<std::string> dir_entries(const fs::path& dir);
/// true while the process runs (a process that has ended but was not waited for counts as
/// ended).
bool process_runs(pid_t pid);
/// Whether process `pid` has ended (or become a zombie) within `milliseconds`.
bool process_ends_within(pid_t pid, int milliseconds);
/// true if the file exists (without following a final symbolic link).
bool path_exists(const fs::path& path);

}  // namespace blackbox
