// Relocation of configured directories into the real installation.
#pragma once

namespace tern {

struct driver_context;

/// std_prefix := first len characters of prefix; exports TERN_EXEC_PREFIX.
void set_std_prefix(driver_context& ctx, const char* prefix, int len);
/// path relocated by key ("TERN", "HOSTKIT" or null) and cleaned of
/// unresolvable "dir/../" pieces; backslashes become "/".
const char* update_path(driver_context& ctx, const char* path, const char* key);
/// name with a leading "@KEY" or "$VAR" replaced (malloc'ed in, malloc'ed out).
char* translate_name(driver_context& ctx, char* name);

}  // namespace tern
