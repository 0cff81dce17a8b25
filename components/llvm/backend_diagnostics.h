// The code generator's errors as the user reads them: each once, at its asm statement.
#pragma once

#include <llvm/IR/LLVMContext.h>

namespace tern::components {

/// Wraps the diagnostic handler of `context` (clang's, which turns each error into a
/// diagnostic at its source line) so that an error the code generator reports again for the
/// same asm statement is shown once, and the register allocator's note that it gave up
/// recolouring, which names no statement and is always followed by the error at the statement
/// that asked for the registers, is not shown. Call once the handler is in place.
void report_backend_errors_once(llvm::LLVMContext& context);

}  // namespace tern::components
