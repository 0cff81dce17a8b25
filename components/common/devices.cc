/*
 * Turns an AVR architecture family into the predefined macros that describe its core. A constant
 * table holds one row of flags per family, find_family returns a pointer into it, and
 * device_macros translates a row into option texts. The caller supplies the row; device_macros
 * does not check that it fits the device. Rows are filled by position, so their order must follow
 * the fields of family_traits.
 */
#include "components/common/devices.h"

namespace tern::components {

namespace {

// name, arch, mul, movw, jmp_call, elpm, eijmp, xmega, tiny, rampd
constexpr family_traits families[] = {
    {"avr1", 1, false, false, false, false, false, false, false, false},
    {"avr2", 2, false, false, false, false, false, false, false, false},
    {"avr25", 25, false, true, false, false, false, false, false, false},
    {"avr3", 3, false, false, true, false, false, false, false, false},
    {"avr31", 31, false, false, true, true, false, false, false, false},
    {"avr35", 35, false, true, true, false, false, false, false, false},
    {"avr4", 4, true, true, false, false, false, false, false, false},
    {"avr5", 5, true, true, true, false, false, false, false, false},
    {"avr51", 51, true, true, true, true, false, false, false, false},
    {"avr6", 6, true, true, true, true, true, false, false, false},
    {"avrtiny", 100, false, false, false, false, false, false, true, false},
    {"avrxmega2", 102, true, true, true, false, false, true, false, false},
    {"avrxmega3", 103, true, true, true, false, false, true, false, false},
    {"avrxmega4", 104, true, true, true, true, false, true, false, false},
    {"avrxmega5", 105, true, true, true, true, false, true, false, true},
    {"avrxmega6", 106, true, true, true, true, true, true, false, false},
    {"avrxmega7", 107, true, true, true, true, true, true, false, true},
};

}  // namespace

const family_traits* find_family(const std::string& name) {
  // Iterates by reference because the address of the element is returned; it points into the
  // constant table, so it stays valid and is not freed.
  for (const family_traits& f : families)
    if (name == f.name)
      return &f;
  return nullptr;
}

std::vector<std::string> device_macros(const std::string& device, const family_traits& t) {
  std::vector<std::string> m;
  m.push_back("-D__AVR_ARCH__=" + std::to_string(t.arch));
  // A family name is not a device: "avr5" gets no device name macro, while "atmega328p" does.
  if (!find_family(device))
    m.push_back("-D__AVR_DEVICE_NAME__=" + device);
  if (t.mul) {
    m.push_back("-D__AVR_HAVE_MUL__=1");
    // The C library derives MUL from this one when MUL is not defined; it is only safe where
    // MUL really exists.
    m.push_back("-D__AVR_ENHANCED__=1");
  }
  if (t.movw) {
    m.push_back("-D__AVR_HAVE_MOVW__=1");
    m.push_back("-D__AVR_HAVE_LPMX__=1");
  }
  if (t.jmp_call) {
    m.push_back("-D__AVR_MEGA__=1");
    m.push_back("-D__AVR_HAVE_JMP_CALL__=1");
  }
  if (t.elpm) {
    m.push_back("-D__AVR_HAVE_ELPM__=1");
    m.push_back("-D__AVR_HAVE_RAMPZ__=1");
    // ELPMX needs both flags: avr31 has elpm without movw and stops at ELPM and RAMPZ, while avr51
    // gets all three.
    if (t.movw)
      m.push_back("-D__AVR_HAVE_ELPMX__=1");
  }
  if (t.eijmp) {
    m.push_back("-D__AVR_HAVE_EIJMP_EICALL__=1");
    m.push_back("-D__AVR_3_BYTE_PC__=1");
  } else {
    m.push_back("-D__AVR_2_BYTE_PC__=1");
  }
  if (t.xmega)
    m.push_back("-D__AVR_XMEGA__=1");
  if (t.tiny) {
    m.push_back("-D__AVR_TINY__=1");
    m.push_back("-D__AVR_TINY_PM_BASE_ADDRESS__=0x4000");
  }
  if (t.rampd) {
    m.push_back("-D__AVR_HAVE_RAMPD__=1");
    m.push_back("-D__AVR_HAVE_RAMPX__=1");
    m.push_back("-D__AVR_HAVE_RAMPY__=1");
  }
  // Elsewhere the 32 working registers fill the first 0x20 data addresses, so avr5 gets 0x20 and
  // avrxmega2 gets 0x0.
  m.push_back(std::string("-D__AVR_SFR_OFFSET__=") + (t.xmega || t.tiny ? "0x0" : "0x20"));
  return m;
}

}  // namespace tern::components
