/*
 * Leaves a one-shot hook in the pass builder's instrumentation, which later hands over the first
 * whole module about to enter a pass.
 */
#include "components/llvm/before_first_pass.h"

#include <llvm/IR/Module.h>
#include <llvm/IR/PassInstrumentation.h>
#include <llvm/Passes/PassBuilder.h>

#include <memory>

namespace tern::components {

void run_before_first_pass(llvm::PassBuilder& builder, std::function<void(llvm::Module&)> change) {
  llvm::PassInstrumentationCallbacks* callbacks = builder.getPassInstrumentationCallbacks();
  if (!callbacks)
    return;
  // On the heap because the hook runs after this function has returned.
  auto done = std::make_shared<bool>(false);
  callbacks->registerBeforeNonSkippedPassCallback(
      [done, change = std::move(change)](llvm::StringRef, llvm::Any ir) {
        if (*done)
          return;
        // A pass over a smaller unit, such as a function, leaves the flag unset.
        if (auto* module = llvm::any_cast<const llvm::Module*>(&ir)) {
          *done = true;
          change(const_cast<llvm::Module&>(**module));
        }
      });
}

}  // namespace tern::components
