#include "components/llvm/register_variables.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/Attr.h>
#include <clang/AST/Decl.h>
#include <clang/AST/DeclCXX.h>
#include <clang/Basic/CodeGenOptions.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Lex/Preprocessor.h>
#include <clang/Sema/Sema.h>
#include <clang/Sema/SemaConsumer.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/PassManager.h>
#include <llvm/Passes/PassBuilder.h>

#include <charconv>
#include <set>

namespace tern::components {

namespace {

// The registers the translation unit's register variables hold (one compilation per process).
std::set<unsigned>& kept_registers() {
  static std::set<unsigned> registers;
  return registers;
}

// The number of a register named "rN", or nothing.
std::optional<unsigned> register_number(const std::string& reg) {
  unsigned n = 0;
  if (reg.size() < 2 || reg[0] != 'r')
    return std::nullopt;
  auto [end, ec] = std::from_chars(reg.data() + 1, reg.data() + reg.size(), n);
  if (ec != std::errc() || end != reg.data() + reg.size() || n > 31)
    return std::nullopt;
  return n;
}

// Checks one file-scope register variable: an error at its register's name when the register
// cannot be kept for it, else its registers are kept.
void check_register_variable(clang::Sema& sema, const clang::VarDecl& var) {
  const auto* label = var.getAttr<clang::AsmLabelAttr>();
  clang::ASTContext& context = var.getASTContext();
  unsigned bytes = static_cast<unsigned>(context.getTypeSizeInChars(var.getType()).getQuantity());
  bool reduced = sema.getPreprocessor().isMacroDefined("__AVR_TINY__");
  std::string reg = label->getLabel().str();
  if (auto why = register_variable_refusal(reg, bytes, reduced)) {
    clang::DiagnosticsEngine& diags = sema.getDiagnostics();
    unsigned id = diags.getCustomDiagID(clang::DiagnosticsEngine::Error,
                                        "register variable %0 cannot live in %1: %2");
    diags.Report(label->getLocation(), id) << &var << reg << *why;
    return;
  }
  for (unsigned i = 0; i < bytes; ++i)
    kept_registers().insert(*register_number(reg) + i);
}

// Whether a declaration is a register variable declared outside every function.
bool is_file_scope_register_variable(const clang::Decl* d) {
  const auto* var = clang::dyn_cast<clang::VarDecl>(d);
  return var && !var->isInvalidDecl() && var->getStorageClass() == clang::SC_Register &&
         var->hasAttr<clang::AsmLabelAttr>() &&
         var->getDeclContext()->getRedeclContext()->isFileContext();
}

// Sees each top-level declaration (and those of its namespaces and linkage blocks) as it is
// parsed, before code is generated for the functions that follow it.
class register_variable_consumer final : public clang::SemaConsumer {
public:
  void InitializeSema(clang::Sema& sema) override { sema_ = &sema; }
  void ForgetSema() override { sema_ = nullptr; }

  bool HandleTopLevelDecl(clang::DeclGroupRef group) override {
    for (clang::Decl* d : group)
      visit(d);
    return true;
  }

private:
  void visit(clang::Decl* d) {
    if (is_file_scope_register_variable(d) && sema_)
      check_register_variable(*sema_, *clang::cast<clang::VarDecl>(d));
    if (clang::isa<clang::LinkageSpecDecl, clang::NamespaceDecl, clang::ExportDecl>(d))
      for (clang::Decl* inner : clang::cast<clang::DeclContext>(d)->decls())
        visit(inner);
  }

  clang::Sema* sema_ = nullptr;
};

class register_variable_action final : public clang::PluginASTAction {
protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance&,
                                                        llvm::StringRef) override {
    return std::make_unique<register_variable_consumer>();
  }
  bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>&) override {
    return true;
  }
  ActionType getActionType() override { return AddBeforeMainAction; }
};

clang::FrontendPluginRegistry::Add<register_variable_action>
    register_variable_plugin("tern-register-variables", "file-scope register variables");

// Gives every function defined in the module the registers to keep.
struct keep_registers : llvm::PassInfoMixin<keep_registers> {
  static bool isRequired() { return true; }

  llvm::PreservedAnalyses run(llvm::Module& m, llvm::ModuleAnalysisManager&) {
    if (kept_registers().empty())
      return llvm::PreservedAnalyses::all();
    std::string list;
    for (unsigned n : kept_registers())
      list += (list.empty() ? "r" : ",r") + std::to_string(n);
    for (llvm::Function& f : m)
      if (!f.isDeclaration())
        f.addFnAttr("register-variables", list);
    return llvm::PreservedAnalyses::none();
  }
};

}  // namespace

std::optional<std::string> register_variable_refusal(const std::string& reg, unsigned bytes,
                                                     bool reduced_core) {
  if (reduced_core)
    return "the reduced core has r16 to r31 only, and none of them is free (r16 and r17 are its "
           "scratch and zero registers, r18 to r31 carry arguments and pointers)";
  if (bytes != 1 && bytes != 2)
    return "a register variable takes one register or, for 2 bytes, a pair; this one takes " +
           std::to_string(bytes) + " bytes";
  std::optional<unsigned> n = register_number(reg);
  if (!n)
    return std::string("only r2 to r17 can hold a register variable");
  if (*n == 0)
    return std::string("r0 is the compiler's scratch register");
  if (*n == 1)
    return std::string("r1 always holds zero");
  if (*n == 28 || *n == 29)
    return std::string("r28:r29 (Y) is the frame pointer");
  if (*n >= 18)
    return std::string("a called function may change r18 to r27, r30 and r31, which the "
                       "calling convention does not preserve; use one of r2 to r17");
  if (bytes == 2 && (*n % 2 != 0 || *n > 16))
    return "a 2-byte variable takes a pair from an even register (r2, r4, ... r16), and " + reg +
           " is not one";
  return std::nullopt;
}

void add_register_variables(clang::CodeGenOptions& options) {
  options.PassBuilderCallbacks.push_back([](llvm::PassBuilder& builder) {
    builder.registerPipelineStartEPCallback(
        [](llvm::ModulePassManager& passes, llvm::OptimizationLevel) {
          passes.addPass(keep_registers());
        });
  });
}

}  // namespace tern::components
