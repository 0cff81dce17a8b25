// Running the programs a component delegates its work to.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace tern::components {

/// What to connect to a child's standard streams. Unset members inherit the component's own.
struct child_io {
  const std::string* stdin_text = nullptr;  ///< written to the child's standard input, then EOF
  std::string* stderr_text = nullptr;       ///< receives everything the child writes to stderr
  std::string* stdout_text = nullptr;       ///< receives everything the child writes to stdout
};

/// Runs argv[0] (a path, or a name looked up along PATH) with argv and waits for it.
/// Returns the child's exit code (0-255); 128 + the signal number when a signal ended it;
/// -1 when it could not be started (a message naming the program is then in `why`).
int run_child(const std::vector<std::string>& argv, const child_io& io, std::string& why);

/// The main function of a program that runs inside the component.
using in_process_main = int (*)(const std::vector<std::string>& argv);

/// From now on run_child runs `main` in a forked copy of this process, with the same
/// standard streams and signal handling as a program it executes, whenever argv[0] is `name`.
void provide_in_process(const std::string& name, in_process_main main);

/// run_child, reporting a child that cannot be started, and one that a signal ended as
/// signal_end_text(rc, work) does; its exit code, or 1 when it did not run.
int run_tool(const std::vector<std::string>& argv, const child_io& io,
             const std::string& work = "");

/// Whether a result of run_child says that a signal ended the child.
bool ended_by_signal(int rc);

/// One line about a child that a signal ended (rc as run_child returned it): what it was doing
/// (`work`, e.g. "compiling 'x.c'"), the signal's name and description, and for SIGXFSZ that an
/// output grew beyond the file size limit. Empty when a stop signal of the component's own
/// ended it (the component then ends by that signal itself).
std::string signal_end_text(int rc, const std::string& work);

/// Makes a write beyond the file size limit (ulimit -f) fail with EFBIG, which the writer
/// reports with the file's name, instead of ending the process by SIGXFSZ.
void report_oversized_writes();

/// Installs the component's handler for SIGINT, SIGTERM, SIGHUP and SIGQUIT (each unless it
/// was ignored at start): it ends a running child, removes the paths given to remove_on_stop
/// and ends the component by the signal. The component also stops (SIGTERM) when its parent
/// dies.
void handle_stop_signals();

/// Removes path (a regular file or an empty directory) when a stop signal ends the component.
void remove_on_stop(const std::string& path);
/// Forgets the paths given to remove_on_stop.
void forget_remove_on_stop();
/// Removes the paths given to remove_on_stop, newest first (files before their directory).
void remove_files_to_remove_on_stop();

/// Returns the absolute path of an executable called `name` found along PATH, or "".
std::string find_on_path(const std::string& name);

/// Returns `configured` when it names an executable, else the path of the first of `names`
/// found along PATH; "" when there is none.
std::string find_tool(const std::string& configured, std::initializer_list<const char*> names);

}  // namespace tern::components
