// Code-size policies of AVR firmware that LLVM's optimiser does not have by itself: main saves
// no registers, and -fno-inline-small-functions inlines only what asks for it.
#pragma once

namespace clang {
class CodeGenOptions;
}

namespace tern::components {

/// The LLVM option that front1 gives for -fno-inline-small-functions ("-mllvm" and this).
inline constexpr char no_inline_small_functions_option[] = "-tern-no-inline-small-functions";

/// Adds, at the start of the optimisation pipeline of the compiler proper with these options,
/// the passes that apply the policies: "main" gets the "OS_main" attribute (our code generator
/// saves no registers for it) when nothing in the module refers to it, and under
/// -fno-inline-small-functions every function that is neither declared inline nor a local
/// function with a single call gets "noinline".
void add_size_policies(clang::CodeGenOptions& options);

}  // namespace tern::components
