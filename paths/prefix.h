// Relocation of configured directories into the real installation.
#pragma once

namespace tern {

struct host_values;
struct path_state;

/// paths.std_prefix := first len characters of prefix; exports TERN_EXEC_PREFIX.
void set_std_prefix(path_state& paths, const char* prefix, int len);
/// path relocated by key ("TERN", "HOSTKIT" or null) and cleaned of
/// "dir/../" pieces whose directory cannot be searched; backslash separators
/// become "/". Lives as long as paths.
const char* update_path(path_state& paths, const host_values& h, const char* path, const char* key);
/// name with a leading "@KEY" (KEY_ROOT, else std_prefix) or "$VAR" replaced, repeatedly
/// (malloc'ed in, malloc'ed out; the argument is freed when replaced). A key met a second
/// time stops the replacement, so a value naming itself cannot loop.
char* translate_name(const char* std_prefix, const host_values& h, char* name);

}  // namespace tern
