// Every message the driver writes about a problem, and the exit status.
// error() reports and returns; fatal() reports, deletes the always-delete
// temporaries and exits with 1; notice() writes text unchanged.
#pragma once

#include <csignal>

namespace tern {

/// What a run that ends early cleans up; the driver's context implements it.
class run_cleanup {
public:
  /// Deletes the always-delete temporaries; the fatal routes call it before they exit.
  virtual void before_fatal_exit() = 0;
  /// Ends the running components and deletes the outputs they began, the failure queue and
  /// the always-delete queue; the interrupt handler calls it, so it may only make calls that
  /// are safe in a signal handler.
  virtual void after_interrupt(int sig) = 0;

protected:
  ~run_cleanup() = default;
};

struct diagnostics_state {
  const char* programname = "";
  int error_count = 0;
  int greatest_status = 1;
  int pass_exit_codes = 0;
  int execution_count = 0;
  // Called instead of exit() by the fatal routes when set (by a fuzz harness
  // that runs many evaluations in one process); it must not return.
  void (*exit_hook)(int status) = nullptr;
  // What the fatal routes clean up before they exit; nothing when null.
  run_cleanup* cleanup = nullptr;
};

/// The last component of argv0 (after the last "/" or "\").
const char* compute_programname(const char* argv0);

/// "<programname>: <message>\n" on standard error; counts nothing.
void error(const diagnostics_state& diag, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
/// As error, then has diag.cleanup delete the always-delete queue and exits with status 1.
[[noreturn]] void fatal(diagnostics_state& diag, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
/// The formatted text on standard error, unchanged.
void notice(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// error("%s: %s", name, xstrerror(errno)).
void perror_with_name(const diagnostics_state& diag, const char* name);
/// perror_with_name, then has diag.cleanup delete the always-delete queue and exits with
/// status 1.
[[noreturn]] void pfatal_with_name(diagnostics_state& diag, const char* name);
/// fatal("internal tern abort in <function>, at <file>:<line>").
[[noreturn]] void fancy_abort(diagnostics_state& diag, const char* file, int line,
                              const char* function);

/// Ends the run with status: through diag.exit_hook when set, else exit() after
/// close_standard_output.
[[noreturn]] void driver_exit(diagnostics_state& diag, int status);
/// Writes out and closes standard output. Returns status, or 1 in place of 0 after reporting
/// "cannot write standard output: <error>" when a write or the close failed.
int close_standard_output(const diagnostics_state& diag, int status);
/// The exit status of a run that reaches its end.
int exit_status(const diagnostics_state& diag);

/// The signals that end a run as an interrupt: SIGINT, SIGTERM, SIGHUP (a closed terminal or
/// a dropped session) and SIGQUIT.
inline constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

/// Installs the interrupt handler for the stop signals unless the parent had them ignored.
/// The handler has cleanup end the running components and delete what the run leaves
/// (after_interrupt), then re-raises the signal.
void install_interrupt_handlers(run_cleanup& cleanup);
/// The handler itself.
void fatal_error(int sig);
/// Stops the handler from calling cleanup (when it ends before the process).
void forget_interrupt_context(run_cleanup& cleanup);

}  // namespace tern
