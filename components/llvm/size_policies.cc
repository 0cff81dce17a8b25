#include "components/llvm/size_policies.h"

#include <clang/Basic/CodeGenOptions.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/InstrTypes.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/PassManager.h>
#include <llvm/Passes/PassBuilder.h>
#include <llvm/Support/CommandLine.h>

namespace tern::components {

namespace {

llvm::cl::opt<bool> no_inline_small_functions(
    llvm::StringRef(no_inline_small_functions_option + 1), llvm::cl::Hidden,
    llvm::cl::desc("Inline only functions declared inline and local functions called once"));

// --- main saves no registers ------------------------------------------------------------------
// The start-up code calls main once and, should it return, goes on to exit, which needs none of
// the registers main would have saved: main is compiled as OS_main is (patch 0041 of the code
// generator), with the frame it needs but without saving the call-saved registers. A main the
// module itself calls or takes the address of keeps the usual saves.
struct main_saves_nothing : llvm::PassInfoMixin<main_saves_nothing> {
  static bool isRequired() { return true; }

  llvm::PreservedAnalyses run(llvm::Module& m, llvm::ModuleAnalysisManager&) {
    llvm::Function* main = m.getFunction("main");
    if (!main || main->isDeclaration() || main->hasLocalLinkage() || !main->use_empty() ||
        main->hasFnAttribute("OS_task"))
      return llvm::PreservedAnalyses::all();
    main->addFnAttr("OS_main");
    return llvm::PreservedAnalyses::none();
  }
};

// --- -fno-inline-small-functions --------------------------------------------------------------
// AVR makefiles ask for it to keep small helpers (a UART's getch and putch, say) as one copy
// called from everywhere, which is smaller than a copy at every call. The inliner may still take
// a function declared inline (clang marks those "inlinehint"; C++'s implicitly inline ones, such
// as member functions defined in their class, are linkonce_odr), one marked always_inline, and
// a local function with a single call, whose copy then disappears.
bool called_once_locally(const llvm::Function& f) {
  if (!f.hasLocalLinkage() || !f.hasOneUse())
    return false;
  const auto* call = llvm::dyn_cast<llvm::CallBase>(*f.user_begin());
  return call && call->getCalledOperand() == &f;
}

struct inline_only_hinted : llvm::PassInfoMixin<inline_only_hinted> {
  static bool isRequired() { return true; }

  llvm::PreservedAnalyses run(llvm::Module& m, llvm::ModuleAnalysisManager&) {
    bool changed = false;
    for (llvm::Function& f : m) {
      if (f.isDeclaration() || f.hasLinkOnceODRLinkage() ||
          f.hasFnAttribute(llvm::Attribute::InlineHint) ||
          f.hasFnAttribute(llvm::Attribute::AlwaysInline) ||
          f.hasFnAttribute(llvm::Attribute::NoInline) || called_once_locally(f))
        continue;
      f.addFnAttr(llvm::Attribute::NoInline);
      changed = true;
    }
    return changed ? llvm::PreservedAnalyses::none() : llvm::PreservedAnalyses::all();
  }
};

}  // namespace

void add_size_policies(clang::CodeGenOptions& options) {
  options.PassBuilderCallbacks.push_back([](llvm::PassBuilder& builder) {
    builder.registerPipelineStartEPCallback(
        [](llvm::ModulePassManager& passes, llvm::OptimizationLevel) {
          passes.addPass(main_saves_nothing());
          if (no_inline_small_functions)
            passes.addPass(inline_only_hinted());
        });
  });
}

}  // namespace tern::components
