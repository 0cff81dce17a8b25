/*
 * Sets up one run's text builders, lends out lasting copies of text, and provides the cleanup
 * hooks for a fatal error and for an interrupt.
 */
#include "driver/context.h"

#include <cstring>

namespace tern {

driver_context::driver_context() {
  text_obstack.begin();
  eval_copies.begin();
  gather_obstack.begin();
  multilib_obstack.begin();
  strings.begin();
  diag.cleanup = this;
}

// The destructor body runs before the members are destroyed, so the interrupt side lets go of this
// context while its queues still exist.
driver_context::~driver_context() { forget_interrupt_context(*this); }

char* driver_context::save(const char* text, size_t length) { return strings.copy0(text, length); }

char* driver_context::save(const char* text) { return save(text, strlen(text)); }

void driver_context::before_fatal_exit() { delete_temp_files(temps, diag, opts.verbose_flag); }

void driver_context::after_interrupt(int sig) {
  // A component still running could write its output after the files are gone.
  stop_running_children(exec, sig);
  remove_started_outputs(exec.outputs, exec.inputs);
  delete_failure_queue(temps, exec.inputs, diag, opts.verbose_flag);
  delete_temp_files(temps, diag, opts.verbose_flag);
}

}  // namespace tern
