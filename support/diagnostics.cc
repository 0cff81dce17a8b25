#include "support/diagnostics.h"

#include <stdio_ext.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "driver/context.h"
#include "exec/execute.h"
#include "support/signals.h"
#include "tempfiles/temp_queues.h"

namespace tern {

namespace {

// Signals reach the process, not a driver: the handler needs the run whose
// temporaries it deletes.
driver_context* interrupt_context = nullptr;

void vreport(driver_context& ctx, const char* format, va_list ap) {
  fprintf(stderr, "%s: ", ctx.diag.programname);
  vfprintf(stderr, format, ap);
  fputc('\n', stderr);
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

void error(driver_context& ctx, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  vreport(ctx, format, ap);
  va_end(ap);
}

void fatal(driver_context& ctx, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  vreport(ctx, format, ap);
  va_end(ap);
  delete_temp_files(ctx);
  driver_exit(ctx, 1);
}

void notice(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  vfprintf(stderr, format, ap);
  va_end(ap);
}

void perror_with_name(driver_context& ctx, const char* name) {
  error(ctx, "%s: %s", name, xstrerror(errno));
}

void pfatal_with_name(driver_context& ctx, const char* name) {
  perror_with_name(ctx, name);
  delete_temp_files(ctx);
  driver_exit(ctx, 1);
}

void fancy_abort(driver_context& ctx, const char* file, int line, const char* function) {
  fatal(ctx, "internal tern abort in %s, at %s:%d", function, file, line);
}

void driver_exit(driver_context& ctx, int status) {
  if (ctx.diag.exit_hook)
    ctx.diag.exit_hook(status);
  exit(close_standard_output(ctx, status));
}

int close_standard_output(driver_context& ctx, int status) {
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
  error(ctx, "cannot write standard output: %s", xstrerror(err ? err : EIO));
  return status != 0 ? status : 1;
}

int exit_status(const driver_context& ctx) {
  if (ctx.diag.error_count == 0)
    return 0;
  return ctx.diag.pass_exit_codes ? ctx.diag.greatest_status : 1;
}

void fatal_error(int sig) {
  signal(sig, SIG_DFL);
  if (interrupt_context) {
    // A component still running could write its output after the files are gone.
    stop_running_children(*interrupt_context, sig);
    remove_started_outputs(*interrupt_context);
    delete_failure_queue(*interrupt_context);
    delete_temp_files(*interrupt_context);
  }
  // The other stop signals stay blocked until the end, so the run ends by this one.
  raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void forget_interrupt_context(driver_context& ctx) {
  if (interrupt_context == &ctx)
    interrupt_context = nullptr;
}

void install_interrupt_handlers(driver_context& ctx) {
  interrupt_context = &ctx;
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
}

}  // namespace tern
