#include "paths/prefix.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void set_std_prefix(driver_context& ctx, const char* prefix, int len) { abort(); }
const char* update_path(driver_context& ctx, const char* path, const char* key) { abort(); }
char* translate_name(driver_context& ctx, char* name) { abort(); }

}  // namespace tern
