// LLVM's C compiler proper (clang's front-end mode) with our AVR code generator, run inside
// the component.
#pragma once

#include <string>
#include <vector>

namespace tern::components {

/// Runs the compiler proper on its front-end options (argv[0] the program's name, argv[1]
/// the front-end flag, then what clang's front-end mode takes). Diagnostics go to standard error.
/// Returns 0 on success, else 1.
int compiler_proper_main(const std::vector<std::string>& argv);

}  // namespace tern::components
