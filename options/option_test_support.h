// The parts of a run that a test of the options layer works on, with the option_context over
// them, so that the test needs no whole driver. The members are named as in the driver's
// context.
#pragma once
#include "options/option_context.h"
#include "options/options.h"
#include "paths/prefixes.h"
#include "spec/specs.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/obstack.h"

namespace tern {

struct option_parts {
  option_parts() {
    strings.begin();
    gather_obstack.begin();
  }
  option_parts(const option_parts&) = delete;
  option_parts& operator=(const option_parts&) = delete;

  option_state opts;
  diagnostics_state diag;
  path_state paths;
  spec_table_state spec_table;
  obstack strings;
  obstack gather_obstack;
  const host_values* host = &build_host;
  option_context options{opts, diag, paths, spec_table, strings, gather_obstack, host};
};

}  // namespace tern
