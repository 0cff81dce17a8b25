// The check behind "-funsigned-bitfields": LLVM always makes plain bit-fields of signed types
// signed, so the option can only be left out when no such bit-field exists.
#pragma once

#include <optional>
#include <string>

namespace tern::front1 {

/// A bit-field declared with a signed type.
struct signed_bitfield {
  std::string name;      ///< the field's name
  std::string type;      ///< its type as written in the dump ("int", "myint':'int")
  std::string location;  ///< "file:line" when the dump tells, else ""
};

/// Reads a declaration dump of the compiler proper and returns the first bit-field whose type
/// is a signed integer type (explicitly "signed" ones included, which cannot be told apart),
/// or nothing when all bit-fields are unsigned, enumerated or boolean.
std::optional<signed_bitfield> find_signed_bitfield(const std::string& dump);

}  // namespace tern::front1
