// LLVM's report of a failed allocation, in the component's words.
#pragma once

namespace tern::components {

/// Makes a failed allocation, whether operator new's or one LLVM reports itself, end the
/// component with "out of memory" and status 1 (exit_out_of_memory), after LLVM has removed
/// the outputs it was told to remove on a signal; in place of LLVM's abort and stack dump.
void install_llvm_out_of_memory_report();

}  // namespace tern::components
