// __builtin_avr_delay_cycles(n): a busy wait of exactly n cycles (n a compile-time constant up
// to 2^32 - 1), which the C library's <util/delay.h> uses when __HAS_DELAY_CYCLES is 1. clang
// has no such AVR built-in: the front end declares it in every translation unit, and a pass at
// the end of the optimisation pipeline, once inlining and constant folding have made the
// count of each call a constant, replaces the call by counted loops (delay_loops.h). A count
// that is still not a constant is an error at the call.
#pragma once

namespace clang {
class CodeGenOptions;
}

namespace tern::components {

/// Makes the compiler proper declare the built-in; call before compiling, later calls do
/// nothing.
void register_delay_cycles();

/// Adds the pass that replaces the calls to the compiler proper with these options.
void add_delay_cycles(clang::CodeGenOptions& options);

}  // namespace tern::components
