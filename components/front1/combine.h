// Several inputs compiled as one program ("-combine").
#pragma once

#include <string>

#include "components/common/process.h"
#include "components/front1/arguments.h"
#include "components/front1/frontend_command.h"

namespace tern::front1 {

/// Compiles every input of `r` into LLVM bitcode, links the pieces into one module with
/// `llvm_link` (static names that clash are renamed apart) and compiles that module into
/// assembly in `output`, so that optimisation sees the whole program. Intermediate files live
/// in a private directory below TMPDIR and are removed. Returns 0 on success, 1 otherwise
/// (the tools report their own problems).
int compile_combined(const front1_request& r, const compile_environment& env,
                     const std::string& llvm_link, const std::string& output,
                     const components::child_io& io);

}  // namespace tern::front1
