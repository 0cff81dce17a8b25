// One driver run's state, grouped by subsystem. Nothing of the driver lives
// outside it, so a test can start a fresh driver in-process. Texts the driver
// hands out are finished in its builders and stay valid as long as it lives.
// It is also what its diagnostics clean up when the run ends early.
#pragma once

#include "driver/compilers.h"
#include "driver/multilib.h"
#include "driver/run.h"
#include "exec/execute.h"
#include "options/option_context.h"
#include "options/options.h"
#include "paths/prefixes.h"
#include "spec/eval.h"
#include "spec/specs.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/obstack.h"
#include "tempfiles/temp_queues.h"

namespace tern {

struct driver_context final : run_cleanup {
  driver_context();
  ~driver_context();
  driver_context(const driver_context&) = delete;
  driver_context& operator=(const driver_context&) = delete;

  const host_values* host = &build_host;

  // Builders. text_obstack holds the argument being built by spec
  // evaluation (and nothing else while an argument is pending); eval_copies the
  // NUL-ended copies of spec text that evaluation works on (group bodies,
  // spec-function arguments, suffix substitutions); both are released after each
  // input's commands have run. strings holds every other text the driver keeps until exit.
  obstack text_obstack;
  obstack eval_copies;
  obstack gather_obstack;
  obstack multilib_obstack;
  obstack strings;

  diagnostics_state diag;
  option_state opts;
  spec_eval_state eval;
  spec_table_state spec_table;
  compiler_state comp;
  run_state run;
  path_state paths;
  multilib_state multilib;
  tempfile_state temps;
  exec_state exec;
  // The options layer's view of this run: the records above and what it adds to.
  option_context options{opts, diag, paths, spec_table, strings, gather_obstack, host};

  /// A copy of the first length bytes of text that lives as long as the driver.
  char* save(const char* text, size_t length);
  /// A copy of text that lives as long as the driver.
  char* save(const char* text);

  /// Deletes the always-delete queue's files.
  void before_fatal_exit() override;
  /// Stops the running components, removes the outputs they began, then deletes the failure
  /// queue's and the always-delete queue's files.
  void after_interrupt(int sig) override;
};

}  // namespace tern
