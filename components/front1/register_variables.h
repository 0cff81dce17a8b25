// File-scope register variables ("register unsigned char c asm("r2");"). LLVM cannot keep a
// register for one variable through a whole translation unit, so they are refused, with the
// variable named, when the compiler proper fails on one.
#pragma once

#include <optional>
#include <string>

#include "components/common/process.h"
#include "components/front1/frontend_command.h"

namespace tern::front1 {

/// A variable declared at file scope in a named register.
struct global_register_variable {
  std::string name;      ///< the variable's name
  std::string reg;       ///< the register it names ("r2")
  std::string location;  ///< "file:line" when the dump tells, else ""
};

/// Reads a declaration dump of the compiler proper and returns the first file-scope variable
/// declared "register" with an assembler name, or nothing.
std::optional<global_register_variable> find_global_register_variable(const std::string& dump);

/// The error message that refuses `v`.
std::string global_register_message(const global_register_variable& v);

/// After the compiler proper failed on `input`: looks for a file-scope register variable, the
/// likely cause, and reports it. Returns true when it reported one. Standard input is looked at
/// only when `io` keeps a copy of it.
bool explain_register_variable_failure(const front1_request& r, const compile_environment& env,
                                       const std::string& input, const components::child_io& io);

}  // namespace tern::front1
