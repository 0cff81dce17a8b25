/*
 * Fills the driver context with the program's name, the exec prefix from the environment and the
 * compiler version.
 */
#include "driver/start_up.h"

#include <cstdlib>
#include <cstring>

#include "driver/context.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/xmalloc.h"

namespace tern {

void set_program_name(driver_context& ctx, const char* argv0) {
  ctx.diag.programname = compute_programname(argv0);
  xmalloc_set_program_name(ctx.diag.programname);
}

void read_exec_prefix_variable(driver_context& ctx) {
  const char* env_prefix = getenv("TERN_EXEC_PREFIX");
  ctx.paths.tern_exec_prefix = env_prefix ? ctx.save(env_prefix) : nullptr;
}

void set_compiler_version(driver_context& ctx) {
  // Without a blank in the text, strcspn gives the full length and all of it is kept.
  ctx.spec_table.compiler_version = ctx.save(version_string, strcspn(version_string, " "));
}

}  // namespace tern
