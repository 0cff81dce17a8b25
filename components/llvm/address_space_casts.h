// Casts between pointers of different address spaces (on AVR, function pointers live in the
// program address space 1 and data pointers in 0) that clang's code generation writes as
// `bitcast`, which the IR allows only within one address space.
#pragma once

namespace llvm {
class Module;
}

namespace tern::components {

/// Rewrites every bitcast between pointers of different address spaces in the module, as
/// instructions and as constant expressions (static initialisers included), into the
/// `addrspacecast` it means; returns whether anything changed.
bool cast_across_address_spaces(llvm::Module& module);

}  // namespace tern::components
