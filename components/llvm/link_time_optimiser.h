// Link-time optimisation over LLVM's LTO library with our AVR target: the IR that objects
// compiled with "-flto" carry is read back, joined and optimised as one program, and
// compiled to AVR assembly text.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace tern::components {

/// Puts the modules in the .llvm.lto section of the ELF object at `path` into `modules` and
/// returns true: the module front1 wrote there, or, in the output of a relocatable link, the
/// modules of the objects it joined. Returns false, leaving `modules` alone, for anything
/// else: an object without the section, an archive, a script, a file that cannot be read.
bool read_program_ir(const std::string& path, std::vector<std::string>& modules);

/// Adds to `names` the name of every global symbol, defined or referenced, of the ELF object
/// or archive (each of its members) at `path` and returns true. Returns false for files of
/// other kinds (a linker script, a file that cannot be read), adding nothing.
bool add_symbol_names(const std::string& path, std::set<std::string>& names);

/// One object's share of the program.
struct program_piece {
  std::string name;  ///< the object's name, for messages
  std::string ir;    ///< one of its modules, as read_program_ir gives them
};

/// What to optimise and what the rest of the link needs from it.
struct optimisation_request {
  std::vector<program_piece> pieces;  ///< in link order (an object's modules in theirs)
  /// Names that code outside the pieces defines or refers to, or that the link names: the
  /// pieces' definitions of these stay global and are never removed.
  std::set<std::string> kept;
  std::set<std::string> redefined;  ///< names the link itself defines ("--defsym")
  /// The "--wrap" names: each module's references to NAME are made to "__wrap_NAME" and its
  /// references to "__real_NAME" to NAME before the modules are joined, as the linker does to
  /// the references of each object.
  std::set<std::string> wrapped;
  unsigned level = 2;  ///< optimisation level, 0 to 3
  std::string cpu;     ///< the device, used when the modules do not say which they were built for
  std::string module_name;  ///< the source file name the joined program's object gives
};

/// Optimises the pieces as one program and puts its assembly text into `assembly`. Names that
/// the pieces' inline assembly mentions are kept as those in `kept` are. Returns
/// true; false after messages on standard error that name the piece at fault (a module that
/// cannot be read, a symbol defined twice, an error of the code generator).
bool optimise_program(const optimisation_request& request, std::string& assembly);

}  // namespace tern::components
