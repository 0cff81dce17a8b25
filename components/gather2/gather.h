// gather2, the link step of tern for "-flto" links: it receives the linker's command line,
// optimises the objects that carry the program's IR as one program, and runs the linker with
// the result in their place.
#pragma once

#include <string>
#include <vector>

namespace tern::gather2 {

/// Links as the words in `args` (gather2's own options, then the linker's) say. Objects
/// compiled with "-flto" are replaced by one object made from their joined and optimised IR;
/// everything else on the line (start files, plain objects, archives, scripts) stays as it is.
/// Without such objects the linker is run with the words unchanged. Returns the linker's exit
/// status, or 1 after a message when the optimisation or its assembly failed.
int gather2_main(const std::vector<std::string>& args, const char* argv0);

}  // namespace tern::gather2
