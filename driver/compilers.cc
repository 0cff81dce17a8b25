#include "driver/compilers.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void init_compilers(driver_context& ctx) { abort(); }
void add_compiler(driver_context& ctx, const char* suffix, const char* spec) { abort(); }
compiler* lookup_compiler(driver_context& ctx, const char* name, size_t length, const char* language) { abort(); }
void set_input(driver_context& ctx, const char* name) { abort(); }

}  // namespace tern

namespace tern {
const compiler default_compilers[n_default_compilers] = {};
}  // namespace tern
