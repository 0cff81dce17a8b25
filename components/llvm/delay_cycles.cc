#include "components/llvm/delay_cycles.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/Attr.h>
#include <clang/AST/Decl.h>
#include <clang/AST/DeclCXX.h>
#include <clang/Basic/CodeGenOptions.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Sema/Sema.h>
#include <clang/Sema/SemaConsumer.h>
#include <llvm/ADT/STLExtras.h>
#include <llvm/Demangle/Demangle.h>
#include <llvm/IR/DiagnosticInfo.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/InlineAsm.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/PassManager.h>
#include <llvm/MC/MCSubtargetInfo.h>
#include <llvm/MC/TargetRegistry.h>
#include <llvm/Passes/PassBuilder.h>

#include <memory>

#include "components/common/delay_loops.h"

namespace tern::components {

namespace {

constexpr char builtin_name[] = "__builtin_avr_delay_cycles";
constexpr char not_constant[] = "the number of cycles of __builtin_avr_delay_cycles must be an "
                                "integer constant once the code is optimised and inlined";

// --- The declaration ---------------------------------------------------------------------------
// "void __builtin_avr_delay_cycles(unsigned long)", with C linkage in C++, declared at file
// scope before the first line is read (as clang declares its own built-ins when first used);
// a program's own declaration of it, such as the one in <util/delay.h>, redeclares it. The
// error attribute makes clang record each call's source location, with which the pass below
// reports a call whose count the optimiser could not make a constant (and, should a call get
// past the pass, the code generator does).

class delay_cycles_declaration final : public clang::SemaConsumer {
public:
  void InitializeSema(clang::Sema& sema) override {
    clang::ASTContext& context = sema.Context;
    clang::DeclContext* parent = context.getTranslationUnitDecl();
    if (sema.getLangOpts().CPlusPlus) {
      auto* c_linkage = clang::LinkageSpecDecl::Create(context, parent, {}, {},
                                                       clang::LinkageSpecLanguageIDs::C, false);
      c_linkage->setImplicit();
      parent->addDecl(c_linkage);
      parent = c_linkage;
    }
    clang::QualType count = context.UnsignedLongTy;
    clang::QualType type =
        context.getFunctionType(context.VoidTy, {count}, clang::FunctionProtoType::ExtProtoInfo());
    auto* builtin = clang::FunctionDecl::Create(
        context, parent, {}, {}, clang::DeclarationName(&context.Idents.get(builtin_name)), type,
        nullptr, clang::SC_Extern, false, false, true);
    auto* parameter = clang::ParmVarDecl::Create(context, builtin, {}, {}, nullptr, count, nullptr,
                                                 clang::SC_None, nullptr);
    parameter->setScopeInfo(0, 0);
    builtin->setParams({parameter});
    builtin->setImplicit();
    builtin->addAttr(clang::ErrorAttr::CreateImplicit(context, not_constant));
    clang::DeclContext* saved = sema.CurContext;
    sema.CurContext = parent;
    sema.PushOnScopeChains(builtin, sema.TUScope);
    sema.CurContext = saved;
  }
};

class delay_cycles_action final : public clang::PluginASTAction {
protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance&,
                                                        llvm::StringRef) override {
    return std::make_unique<delay_cycles_declaration>();
  }
  bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>&) override {
    return true;
  }
  ActionType getActionType() override { return AddBeforeMainAction; }
};

// --- The calls -------------------------------------------------------------------------------

// Whether the function's core has SBIW (all but the reduced cores).
bool has_sbiw(const llvm::Function& f) {
  std::string error;
  const llvm::Target* target = llvm::TargetRegistry::lookupTarget("avr", error);
  if (!target)
    return false;
  std::unique_ptr<llvm::MCSubtargetInfo> subtarget(
      target->createMCSubtargetInfo("avr", f.getFnAttribute("target-cpu").getValueAsString(),
                                    f.getFnAttribute("target-features").getValueAsString()));
  return subtarget && subtarget->checkFeatures("+addsubiw");
}

// The inline assembler statement of the wait, before `call`; its outputs are the loop's
// counter, which it leaves at zero and nothing reads.
void insert_wait(llvm::CallInst& call, uint32_t cycles) {
  bool sbiw = has_sbiw(*call.getFunction());
  delay_plan plan = plan_delay(cycles);
  std::string text = delay_assembly(plan, sbiw);
  if (text.empty())
    return;
  llvm::LLVMContext& context = call.getContext();
  llvm::Type* byte = llvm::Type::getInt8Ty(context);
  llvm::Type* result = llvm::Type::getVoidTy(context);
  std::string constraints;
  if (plan.counter_bytes == 2 && sbiw) {
    result = llvm::Type::getInt16Ty(context);
    constraints = "=&w,";
  } else if (plan.counter_bytes == 1) {
    result = byte;
    constraints = "=&d,";
  } else if (plan.counter_bytes > 1) {
    result = llvm::StructType::get(context, std::vector<llvm::Type*>(plan.counter_bytes, byte));
    for (unsigned i = 0; i < plan.counter_bytes; ++i)
      constraints += "=&d,";
  }
  // The wait stays where it is among the program's memory accesses (a timer read before and
  // after it, say).
  constraints += "~{memory}";
  auto* type = llvm::FunctionType::get(result, false);
  llvm::IRBuilder<> builder(&call);
  builder.CreateCall(type, llvm::InlineAsm::get(type, text, constraints, true));
}

// An error at the call's line (clang's source location, which its error attribute recorded),
// naming the function it is in.
void report_not_constant(const llvm::CallInst& call) {
  uint64_t location = 0;
  if (const llvm::MDNode* srcloc = call.getMetadata("srcloc"))
    if (srcloc->getNumOperands() > 0)
      if (auto* value = llvm::mdconst::dyn_extract<llvm::ConstantInt>(srcloc->getOperand(0)))
        location = value->getZExtValue();
  // The function the call ended up in: the caller of <util/delay.h>'s inline functions, whose
  // own line is the one reported.
  std::string in = llvm::demangle(call.getFunction()->getName());
  call.getContext().diagnose(llvm::DiagnosticInfoInlineAsm(
      location, std::string(not_constant) + " (in function '" + in + "')"));
}

struct replace_delay_calls : llvm::PassInfoMixin<replace_delay_calls> {
  static bool isRequired() { return true; }

  llvm::PreservedAnalyses run(llvm::Module& m, llvm::ModuleAnalysisManager&) {
    llvm::Function* builtin = m.getFunction(builtin_name);
    if (!builtin)
      return llvm::PreservedAnalyses::all();
    bool changed = false;
    for (llvm::User* user : llvm::make_early_inc_range(builtin->users())) {
      auto* call = llvm::dyn_cast<llvm::CallInst>(user);
      if (!call || call->getCalledOperand() != builtin || call->arg_size() != 1)
        continue;
      if (auto* count = llvm::dyn_cast<llvm::ConstantInt>(call->getArgOperand(0)))
        insert_wait(*call, static_cast<uint32_t>(count->getZExtValue()));
      else
        report_not_constant(*call);
      call->eraseFromParent();
      changed = true;
    }
    if (builtin->use_empty())
      builtin->eraseFromParent();
    return changed ? llvm::PreservedAnalyses::none() : llvm::PreservedAnalyses::all();
  }
};

}  // namespace

void register_delay_cycles() {
  static clang::FrontendPluginRegistry::Add<delay_cycles_action> action(
      "tern-delay-cycles", "__builtin_avr_delay_cycles");
}

void add_delay_cycles(clang::CodeGenOptions& options) {
  options.PassBuilderCallbacks.push_back([](llvm::PassBuilder& builder) {
    builder.registerOptimizerLastEPCallback(
        [](llvm::ModulePassManager& passes, llvm::OptimizationLevel) {
          passes.addPass(replace_delay_calls());
        });
  });
}

}  // namespace tern::components
