#include "driver/multilib.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void build_multilib_texts(driver_context& ctx) { abort(); }
int used_arg(driver_context& ctx, const char* p, int len) { abort(); }
int default_arg(driver_context& ctx, const char* p, int len) { abort(); }
void choose_multilib_dir(driver_context& ctx) { abort(); }
void print_multilib_table(driver_context& ctx) { abort(); }

}  // namespace tern
