// The steps of a run before it reads the command line: the name its messages begin with,
// and the texts it takes from its environment and its build.
#pragma once

namespace tern {

struct driver_context;

/// The last component of argv0, as the name every message begins with.
void set_program_name(driver_context& ctx, const char* argv0);
/// TERN_EXEC_PREFIX, copied, as the installation's library directory (null when unset).
void read_exec_prefix_variable(driver_context& ctx);
/// The version number the specs' "%v" escapes give: the version text up to its first blank.
void set_compiler_version(driver_context& ctx);

}  // namespace tern
