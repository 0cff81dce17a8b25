#include "support/diagnostics.h"

#include <stdio_ext.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "support/signals.h"

namespace tern {

namespace {

// Signals reach the process, not a driver: the handler needs the run whose
// temporaries it deletes.
run_cleanup* interrupt_context = nullptr;

void vreport(const diagnostics_state& diag, const char* format, va_list ap) {
  fprintf(stderr, "%s: ", diag.programname);
  vfprintf(stderr, format, ap);
  fputc('\n', stderr);
}

void clean_up_before_exit(const diagnostics_state& diag) {
  if (diag.cleanup)
    diag.cleanup->before_fatal_exit();
}

}  // namespace

const char* compute_programname(const char* argv0) {
  const char* p = argv0;
  while (*p)
    p++;
  while (p != argv0 && p[-1] != '/' && p[-1] != '\\')
    p--;
  return p;
}

void error(const diagnostics_state& diag, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  vreport(diag, format, ap);
  va_end(ap);
}

void fatal(diagnostics_state& diag, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  vreport(diag, format, ap);
  va_end(ap);
  clean_up_before_exit(diag);
  driver_exit(diag, 1);
}

void notice(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  vfprintf(stderr, format, ap);
  va_end(ap);
}

void perror_with_name(const diagnostics_state& diag, const char* name) {
  error(diag, "%s: %s", name, xstrerror(errno));
}

void pfatal_with_name(diagnostics_state& diag, const char* name) {
  perror_with_name(diag, name);
  clean_up_before_exit(diag);
  driver_exit(diag, 1);
}

void fancy_abort(diagnostics_state& diag, const char* file, int line, const char* function) {
  fatal(diag, "internal tern abort in %s, at %s:%d", function, file, line);
}

void driver_exit(diagnostics_state& diag, int status) {
  if (diag.exit_hook)
    diag.exit_hook(status);
  exit(close_standard_output(diag, status));
}

int close_standard_output(const diagnostics_state& diag, int status) {
  // An answer lost on a full disk is a failure, not a success: the buffer is written out and
  // the stream closed here, where a failure can still change the status. A standard output
  // the parent closed is no failure while nothing was written to it.
  bool pending = __fpending(stdout) != 0;
  bool failed_before = ferror(stdout) != 0;
  errno = 0;
  bool close_failed = fclose(stdout) != 0;
  int err = errno;
  if (!failed_before && !(close_failed && (pending || err != EBADF)))
    return status;
  error(diag, "cannot write standard output: %s", xstrerror(err ? err : EIO));
  return status != 0 ? status : 1;
}

int exit_status(const diagnostics_state& diag) {
  if (diag.error_count == 0)
    return 0;
  return diag.pass_exit_codes ? diag.greatest_status : 1;
}

void fatal_error(int sig) {
  signal(sig, SIG_DFL);
  if (interrupt_context)
    interrupt_context->after_interrupt(sig);
  // The other stop signals stay blocked until the end, so the run ends by this one.
  raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void forget_interrupt_context(run_cleanup& cleanup) {
  if (interrupt_context == &cleanup)
    interrupt_context = nullptr;
}

void install_interrupt_handlers(run_cleanup& cleanup) {
  interrupt_context = &cleanup;
  struct sigaction handler = {};
  handler.sa_handler = fatal_error;
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  for (int sig : stop_signals)
    sigaddset(&handler.sa_mask, sig);
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int sig : stop_signals) {
    struct sigaction previous;
    if (sigaction(sig, &ignore, &previous) == 0 && previous.sa_handler != SIG_IGN)
      sigaction(sig, &handler, nullptr);
  }
  // A reader that went away (standard error piped into "head") ends the run as before, by
  // SIGPIPE, but only after the temporaries are deleted.
  struct sigaction previous;
  sigaddset(&handler.sa_mask, SIGPIPE);
  if (sigaction(SIGPIPE, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL)
    sigaction(SIGPIPE, &handler, nullptr);
}

}  // namespace tern
