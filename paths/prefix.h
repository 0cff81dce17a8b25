// Relocation of configured directories into the real installation.
#pragma once

namespace tern {

struct driver_context;

/// std_prefix := first len characters of prefix; exports TERN_EXEC_PREFIX.
void set_std_prefix(driver_context& ctx, const char* prefix, int len);
/// path relocated by key ("TERN", "HOSTKIT" or null) and cleaned of
/// "dir/../" pieces whose directory cannot be searched; backslash separators
/// become "/". Lives as long as ctx.
const char* update_path(driver_context& ctx, const char* path, const char* key);
/// name with a leading "@KEY" or "$VAR" replaced, repeatedly (malloc'ed in,
/// malloc'ed out; the argument is freed when replaced). A key met a second
/// time stops the replacement, so a value naming itself cannot loop.
char* translate_name(driver_context& ctx, char* name);

}  // namespace tern
