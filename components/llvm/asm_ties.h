// Tied inline-asm operands of AVR C: an input tied to an output ("0", "1", ...) may be a struct
// or union of the output's size when that size fits a register (1, 2 or 4 bytes), as AVR code
// writes a union of a pointer and a 16-bit word tied to a pointer in Z.
#pragma once

namespace tern::components {

/// Makes the compiler proper check the tied operands of every inline-asm statement itself:
/// clang's own check (which refuses any struct or union tied to another type) is turned off,
/// and the same rules, with the register-sized aggregate added, are applied to each function
/// before code is generated for it, with clang's message where a tie is refused. Call before
/// compiling; later calls do nothing.
void register_asm_ties();

}  // namespace tern::components
