#include "options/pass_through.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void add_preprocessor_option(driver_context& ctx, const char* text, size_t length) { abort(); }
void add_assembler_option(driver_context& ctx, const char* text, size_t length) { abort(); }
void add_linker_option(driver_context& ctx, const char* text, size_t length) { abort(); }

}  // namespace tern
