// For in-process tests and benchmarks that look at what reading the command line leaves in a
// driver: the steps of driver_main from the response files to the help inputs, in its order.
#pragma once

#include "driver/context.h"
#include "driver/info_requests.h"
#include "driver/start_up.h"
#include "driver/ternspec.h"
#include "options/long_options.h"
#include "options/process_command.h"
#include "options/response_files.h"
#include "paths/prefixes.h"

namespace tern::testing {

/// The records, flags and prefixes of the arguments, as driver_main reads them; ends the
/// process where driver_main would (re-execution, "-dump..." answers, fatal errors).
inline void read_command_line(driver_context& ctx, int argc, char** argv) {
  expand_response_files(ctx.options, &argc, &argv);
  read_exec_prefix_variable(ctx);
  set_compiler_version(ctx);
  reexecute_if_requested(ctx.options, argc, argv);
  add_initial_prefixes(ctx.paths, *ctx.host, ctx.spec_table.cross_compile, argv[0]);
  map_long_options(ctx.options, &argc, &argv);
  lang_specific_driver(ctx, &argc, &argv, &ctx.opts.added_libraries);
  first_pass(ctx.options, argc, argv);
  answer_dump_request(ctx);
  drop_pipes_for_save_temps(ctx.options);
  add_standard_prefixes(ctx.paths, *ctx.host);
  second_pass(ctx.options, argc, argv);
  replace_inputs_for_help(ctx.options);
}

}  // namespace tern::testing
