// Option texts handed unchanged to one component.
#pragma once
#include <cstddef>

namespace tern {

struct driver_context;

void add_preprocessor_option(driver_context& ctx, const char* text, size_t length);
void add_assembler_option(driver_context& ctx, const char* text, size_t length);
void add_linker_option(driver_context& ctx, const char* text, size_t length);

}  // namespace tern
