/*
 * Decides whether to link after the compile pass and does so by evaluating the link command spec.
 * Earlier errors, a failing pre-link hook or a lack of linker inputs prevent it. Whether a command
 * really ran is judged by execution_count, and linker files left unused without an error are then
 * reported.
 */
#include "driver/link_stage.h"

#include <cstring>

#include "driver/compilers.h"
#include "driver/context.h"
#include "driver/ternspec.h"
#include "paths/prefixes.h"
#include "spec/eval.h"
#include "support/diagnostics.h"

namespace tern {

namespace {

// The link spec's input escapes refer to the first input whose language was
// given with -x, or else to the last input compiled.
void choose_link_input(driver_context& ctx) {
  // When no input qualifies, the current input is left as it was. A null language or one starting
  // with '*' does not count as given.
  for (int i = 0; i < ctx.opts.n_infiles; i++) {
    const infile& in = ctx.opts.infiles[i];
    if (in.language && in.language[0] != '*') {
      set_input(ctx, in.name);
      return;
    }
  }
}

int count_linker_inputs(const driver_context& ctx) {
  int count = 0;
  for (int i = 0; i < ctx.opts.n_infiles; i++)
    if (ctx.run.explicit_link_files[i] || ctx.run.outfiles[i])
      count++;
  return count;
}

}  // namespace

void link_stage(driver_context& ctx) {
  choose_link_input(ctx);

  if (ctx.diag.error_count == 0) {
    ctx.comp.input_file_number = ctx.opts.n_infiles;
    if (lang_specific_pre_link(ctx))
      ctx.diag.error_count++;
  }

  bool linker_was_run = false;
  if (count_linker_inputs(ctx) > 0 && ctx.diag.error_count == 0) {
    // A spec can succeed without starting a command, so the count is compared afterwards instead
    // of relying on do_spec's result.
    int executions_before = ctx.diag.execution_count;
    spec_table_state& t = ctx.spec_table;
    if (strcmp(t.linker_name_spec, "gather2") == 0 &&
        !find_a_file(ctx.paths, *ctx.host, ctx.paths.exec_prefixes, "gather2", ACCESS_EXECUTE,
                     nullptr))
      t.linker_name_spec = "ld";
    // Both variables are set before the spec is evaluated, so that the commands it starts can
    // inherit them.
    putenv_from_prefixes(ctx.paths, *ctx.host, ctx.paths.exec_prefixes, "COMPILER_PATH");
    putenv_from_prefixes(ctx.paths, *ctx.host, ctx.paths.startfile_prefixes, "LIBRARY_PATH");
    if (do_spec(ctx, t.link_command_spec) < 0)
      ctx.diag.error_count = 1;
    linker_was_run = ctx.diag.execution_count != executions_before;
  }

  if (!linker_was_run && ctx.diag.error_count == 0)
    for (int i = 0; i < ctx.opts.n_infiles; i++)
      if (ctx.run.explicit_link_files[i])
        error(ctx.diag, "%s: linker input file unused because linking not done",
              ctx.run.outfiles[i]);
}

}  // namespace tern
