// The AVR devices front1 compiles for: each device belongs to an architecture family, and the
// family decides the predefined macros that the C library's headers test.
#pragma once

#include <string>
#include <vector>

namespace tern::components {

/// What an architecture family offers, as the predefined macros describe it.
struct family_traits {
  const char* name;  ///< "avr2", "avr25", ..., "avrxmega7", "avrtiny"
  int arch;          ///< value of __AVR_ARCH__
  bool mul;          ///< MUL instructions
  bool movw;         ///< MOVW and LPM Rd,Z
  bool jmp_call;     ///< JMP and CALL
  bool elpm;         ///< ELPM and RAMPZ
  bool eijmp;        ///< EIJMP/EICALL, 3-byte program counter
  bool xmega;
  bool tiny;   ///< reduced core (16 registers)
  bool rampd;  ///< RAMPX/RAMPY/RAMPD
};

/// Returns the traits of the family called `name`, or null when there is no such family.
const family_traits* find_family(const std::string& name);

/// Returns the predefined macros for `device` of family `traits`, as "-D" option texts.
std::vector<std::string> device_macros(const std::string& device, const family_traits& traits);

}  // namespace tern::components
