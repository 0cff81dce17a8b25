// Busy waits of an exact number of cycles, as __builtin_avr_delay_cycles makes them: one
// counted loop, then single instructions for what is left. The loops use only instructions
// that take the same cycles on every AVR core (ldi, dec, subi, sbci, sbiw, brne, nop, rjmp):
// the cores differ in the cycles of loads, stores, pushes and calls, none of which are used.
#pragma once

#include <cstdint>
#include <string>

namespace tern::components {

/// How a wait of N cycles is made.
struct delay_plan {
  unsigned counter_bytes = 0;  ///< 0 (no loop) to 4: the width of the loop's counter
  uint64_t iterations = 0;     ///< of the loop: 1 to 256^counter_bytes
  unsigned jumps = 0;          ///< "rjmp .+0" after the loop: 2 cycles each, one word
  unsigned nops = 0;           ///< "nop" after the loop: 1 cycle, one word (0 or 1)
};

/// The wait of exactly `cycles` cycles in the fewest instructions this scheme has.
delay_plan plan_delay(uint32_t cycles);

/// The cycles `plan` takes.
uint64_t plan_cycles(const delay_plan& plan);

/// The instructions (words) of `plan`; `has_sbiw`: the core has SBIW (all but the reduced
/// cores), which counts a 2-byte counter down in one instruction.
unsigned plan_words(const delay_plan& plan, bool has_sbiw);

/// The plan as the text of an LLVM inline assembler statement whose operands are the loop's
/// counter: $0 to $3, one register of the "d" class for each byte, or with SBIW and a 2-byte
/// counter $0 alone, a pair of the "w" class. Empty for a wait of no cycles.
std::string delay_assembly(const delay_plan& plan, bool has_sbiw);

}  // namespace tern::components
