// The program-memory attribute of AVR C (`__attribute__((progmem))`, the C library's PROGMEM):
// variables that carry it, or whose type carries it, are placed in flash (.progmem.data).
#pragma once

namespace tern::components {

/// Makes the compiler proper know the attribute: registers its handler with clang's attribute
/// registry and the pass that places the variables of program-memory types. Call before
/// compiling; later calls do nothing.
void register_progmem_attribute();

}  // namespace tern::components
