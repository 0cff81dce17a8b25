// File-scope register variables of AVR C (`register uint8_t flags asm("r16");`): the variable
// lives in its register (or pair) through the whole translation unit, which every function of
// the unit keeps for it.
#pragma once

#include <optional>
#include <string>

namespace clang {
class CodeGenOptions;
}

namespace tern::components {

/// Why a register variable of `bytes` bytes cannot live in the register named `reg` ("r17"),
/// or nothing when it can: r2 to r17 only (r0 is the scratch register, r1 holds zero, the
/// calling convention lets a called function change r18 to r27 and r30 to r31, r28:r29 is
/// the frame pointer), a pair from an even register for 2 bytes, nothing on the reduced core.
std::optional<std::string> register_variable_refusal(const std::string& reg, unsigned bytes,
                                                     bool reduced_core);

/// Makes the compiler proper with these options check the file-scope register variables as
/// they are declared (an error at the declaration for a register that cannot be kept) and
/// give every function of the module the IR attribute "register-variables" with the registers
/// they hold ("r4,r5,r17"), which our AVR code generator reserves. Call before compiling.
void add_register_variables(clang::CodeGenOptions& options);

}  // namespace tern::components
