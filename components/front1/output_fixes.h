// Corrections to the assembler text of LLVM's compiler proper before the assembler sees it.
#pragma once

#include <string>

namespace tern::front1 {

/// Returns `assembly` with every long jump to a basic-block label ("jmp .LBB...") made a
/// relative jump: LLVM's branch relaxation emits JMP even for devices that lack it, whose whole
/// flash a relative jump reaches. `changed` is set when something was replaced.
std::string use_relative_block_jumps(const std::string& assembly, bool& changed);

}  // namespace tern::front1
