// The names of interrupt handlers. The device header names each vector NAME_vect, a macro for
// the function name __vector_N that the start file's table calls; a handler whose name is
// spelt wrong (ISR(TIMER0_COMPA_vec)) is an ordinary function that nothing calls, and the
// vector stays the default one. The compiler proper warns of such a handler.
#pragma once

#include <string>
#include <vector>

namespace tern::components {

/// Makes the compiler proper warn of every function with the "signal" or "interrupt" attribute
/// whose name is not a vector's, with the device's vector names nearest to it. Call before
/// compiling; later calls do nothing.
void register_interrupt_name_check();

/// True for "__vector_N" with N a decimal number, and for "__vector_default".
bool is_vector_function_name(const std::string& name);

/// The names among `vector_names` nearest to `name` (by edit distance, all the equally near
/// ones, in the given order), or none when even the nearest is too far to be a misspelling.
std::vector<std::string> nearest_vector_names(const std::string& name,
                                              const std::vector<std::string>& vector_names);

}  // namespace tern::components
