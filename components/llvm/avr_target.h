// Our build of LLVM's AVR target, registered with LLVM's target registry.
#pragma once

namespace tern::components {

/// Registers our AVR target (target info, code generator, MC layer, assembly printer and
/// parser) once per process; later calls do nothing. Debian's copy inside libLLVM is never
/// registered, so every lookup of "avr" finds ours. A crash report LLVM prints names this
/// toolchain's bug reports, not LLVM's.
void register_avr_target();

}  // namespace tern::components
