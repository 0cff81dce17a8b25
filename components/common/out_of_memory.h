// The end of a component whose memory ran out: one message and status 1, never an abort that
// the driver would report as a crash of the program.
#pragma once

namespace tern::components {

/// Removes the component's intermediate files (and what the hook set by
/// set_out_of_memory_cleanup removes), writes "PROGRAM: error: out of memory" and exits with 1.
[[noreturn]] void exit_out_of_memory();

/// Makes a failed operator new end the component through exit_out_of_memory.
void install_out_of_memory_report();

/// Sets a function that exit_out_of_memory runs before it exits (LLVM's removal of the outputs
/// it was told to remove on a signal).
void set_out_of_memory_cleanup(void (*cleanup)());

}  // namespace tern::components
