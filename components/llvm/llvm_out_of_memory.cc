/*
 * Sends both operator new's failures and LLVM's own to exit_out_of_memory, with LLVM's interrupt
 * handlers as the cleanup.
 */
#include "components/llvm/llvm_out_of_memory.h"

#include <llvm/Support/ErrorHandling.h>
#include <llvm/Support/Signals.h>

#include "components/common/out_of_memory.h"

namespace tern::components {

namespace {

void report_llvm_bad_alloc(void*, const char*, bool) { exit_out_of_memory(); }

}  // namespace

void install_llvm_out_of_memory_report() {
  set_out_of_memory_cleanup(llvm::sys::RunInterruptHandlers);
  install_out_of_memory_report();
  // LLVM asserts on a second handler, so an earlier one goes first.
  llvm::remove_bad_alloc_error_handler();
  llvm::install_bad_alloc_error_handler(report_llvm_bad_alloc);
}

}  // namespace tern::components
