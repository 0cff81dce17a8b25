#include "components/llvm/avr_attributes.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/Attr.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/Basic/CodeGenOptions.h>
#include <clang/Basic/DiagnosticSema.h>
#include <clang/Basic/ParsedAttrInfo.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Lex/Preprocessor.h>
#include <clang/Sema/ParsedAttr.h>
#include <clang/Sema/Sema.h>
#include <clang/Sema/SemaConsumer.h>
#include <llvm/ADT/DenseMap.h>
#include <llvm/ADT/SmallPtrSet.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/Dominators.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/PassManager.h>
#include <llvm/Passes/PassBuilder.h>
#include <llvm/Transforms/Utils/PromoteMemToReg.h>

#include <vector>

namespace tern::components {

namespace {

// The marks the front end leaves on functions, as annotations that reach the IR with the
// function they belong to.
constexpr char naked_mark[] = "tern.naked";
constexpr char os_main_mark[] = "tern.OS_main";
constexpr char os_task_mark[] = "tern.OS_task";

// --- Naked functions -------------------------------------------------------------------------
// clang compiles a naked function's body only when it is made of assembler statements: it
// refuses C statements, skips storing the parameters and ends the body with "unreachable",
// which lets the optimiser delete the C before it. AVR code expects such a function to be
// compiled as usual, only without prologue, epilogue and return instruction (a function in
// .init3 falls through into .init4). So the front end takes clang's "naked" off a function
// when its body begins and, when the body is complete, either gives it back (a body that
// clang compiles right) or leaves our mark, which becomes the IR attribute "naked" on a
// function compiled as usual; our code generator then leaves out the return instruction.

// Whether a body is one clang compiles right as naked: assembler statements, empty
// statements and register variables only, and no use of a parameter.
class naked_body_check : public clang::RecursiveASTVisitor<naked_body_check> {
public:
  static bool clang_compiles(const clang::FunctionDecl& fd) {
    const clang::Stmt* body = fd.getBody();
    if (!body)
      return true;
    for (const clang::Stmt* s : body->children()) {
      if (clang::isa<clang::AsmStmt>(s) || clang::isa<clang::NullStmt>(s))
        continue;
      const auto* ds = clang::dyn_cast<clang::DeclStmt>(s);
      if (!ds)
        return false;
      for (const clang::Decl* d : ds->decls()) {
        const auto* var = clang::dyn_cast<clang::VarDecl>(d);
        if (var && (!var->hasAttr<clang::AsmLabelAttr>() || var->hasInit()))
          return false;
      }
    }
    naked_body_check check;
    check.TraverseStmt(const_cast<clang::Stmt*>(body));
    return !check.uses_parameter_;
  }

  bool VisitDeclRefExpr(clang::DeclRefExpr* e) {
    if (clang::isa<clang::ParmVarDecl>(e->getDecl()))
      uses_parameter_ = true;
    return !uses_parameter_;
  }

private:
  bool uses_parameter_ = false;
};

// The return statements of a naked body that return a value, which a function without a
// return instruction cannot give its caller.
class naked_value_returns : public clang::RecursiveASTVisitor<naked_value_returns> {
public:
  static std::vector<const clang::ReturnStmt*> of(const clang::FunctionDecl& fd) {
    naked_value_returns found;
    found.TraverseStmt(fd.getBody());
    return found.returns_;
  }

  bool VisitReturnStmt(clang::ReturnStmt* s) {
    if (s->getRetValue() && !s->getRetValue()->getType()->isVoidType())
      returns_.push_back(s);
    return true;
  }

  // (Returns of lambdas and blocks inside the body are theirs.)
  bool TraverseLambdaExpr(clang::LambdaExpr*) { return true; }
  bool TraverseBlockExpr(clang::BlockExpr*) { return true; }

private:
  std::vector<const clang::ReturnStmt*> returns_;
};

class naked_functions final : public clang::SemaConsumer {
public:
  void InitializeSema(clang::Sema& sema) override {
    sema_ = &sema;
    // The first token of a body is read after the parser has entered the function, and
    // before anything in the body is checked.
    sema.getPreprocessor().setTokenWatcher([this](const clang::Token&) { take_attribute(); });
  }

  void ForgetSema() override {
    if (sema_)
      sema_->getPreprocessor().setTokenWatcher(nullptr);
    sema_ = nullptr;
  }

  bool HandleTopLevelDecl(clang::DeclGroupRef group) override {
    for (clang::Decl* d : group) {
      auto* fd = clang::dyn_cast<clang::FunctionDecl>(d);
      if (!fd)
        continue;
      auto taken = taken_.find(fd);
      if (taken == taken_.end())
        continue;
      if (naked_body_check::clang_compiles(*fd)) {
        fd->addAttr(taken->second);
      } else {
        refuse_value_returns(*fd);
        fd->addAttr(clang::AnnotateAttr::CreateImplicit(fd->getASTContext(), naked_mark, nullptr, 0,
                                                        taken->second->getRange()));
      }
      taken_.erase(taken);
    }
    return true;
  }

private:
  // A naked function's code has no return instruction, so a value returned by a C statement
  // never reaches the caller: an error at each such statement.
  void refuse_value_returns(const clang::FunctionDecl& fd) {
    if (!sema_)
      return;
    clang::DiagnosticsEngine& diags = sema_->getDiagnostics();
    unsigned id = diags.getCustomDiagID(
        clang::DiagnosticsEngine::Error,
        "naked function %0 cannot return a value: a naked function has no return "
        "instruction; return it from inline assembly instead");
    for (const clang::ReturnStmt* s : naked_value_returns::of(fd))
      diags.Report(s->getBeginLoc(), id) << &fd << s->getRetValue()->getSourceRange();
  }

  void take_attribute() {
    clang::FunctionDecl* fd = sema_ ? sema_->getCurFunctionDecl() : nullptr;
    if (!fd || !fd->hasAttr<clang::NakedAttr>())
      return;
    taken_[fd] = fd->getAttr<clang::NakedAttr>();
    fd->dropAttr<clang::NakedAttr>();
  }

  clang::Sema* sema_ = nullptr;
  llvm::DenseMap<clang::FunctionDecl*, clang::NakedAttr*> taken_;
};

class naked_functions_action final : public clang::PluginASTAction {
protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance&,
                                                        llvm::StringRef) override {
    return std::make_unique<naked_functions>();
  }
  bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>&) override {
    return true;
  }
  ActionType getActionType() override { return AddBeforeMainAction; }
};

clang::FrontendPluginRegistry::Add<naked_functions_action>
    naked_functions_plugin("tern-naked-functions", "naked functions with C statements");

// --- OS_main and OS_task -----------------------------------------------------------------------
// A function that never returns (main of most firmware) or a task of a scheduler needs not
// save the registers it uses for its caller.

template <const char* Name, const char* Mark>
struct register_saves_attribute : public clang::ParsedAttrInfo {
  static constexpr Spelling spellings[] = {{clang::ParsedAttr::AS_GNU, Name},
                                           {clang::ParsedAttr::AS_C23, Name},
                                           {clang::ParsedAttr::AS_CXX11, Name}};

  register_saves_attribute() { Spellings = spellings; }

  bool diagAppertainsToDecl(clang::Sema& s, const clang::ParsedAttr& attr,
                            const clang::Decl* d) const override {
    if (clang::isa<clang::FunctionDecl>(d))
      return true;
    s.Diag(attr.getLoc(), clang::diag::warn_attribute_wrong_decl_type_str)
        << attr << attr.isRegularKeywordAttribute() << "functions";
    return false;
  }

  AttrHandling handleDeclAttribute(clang::Sema& s, clang::Decl* d,
                                   const clang::ParsedAttr& attr) const override {
    d->addAttr(clang::AnnotateAttr::CreateImplicit(s.Context, Mark, nullptr, 0, attr.getRange()));
    return AttributeApplied;
  }
};

constexpr char os_main_name[] = "OS_main";
constexpr char os_task_name[] = "OS_task";

clang::ParsedAttrInfoRegistry::Add<register_saves_attribute<os_main_name, os_main_mark>>
    os_main_attribute("OS_main", "no register saves in a function that never returns");
clang::ParsedAttrInfoRegistry::Add<register_saves_attribute<os_task_name, os_task_mark>>
    os_task_attribute("OS_task", "no register saves in a task");

// --- The marks in the IR ----------------------------------------------------------------------

// Keeps a naked function's parameters and scalar locals in registers at every optimisation
// level: it gets no stack frame, and at -O0 clang gives each of them a stack slot.
void promote_locals(llvm::Function& fn) {
  if (fn.isDeclaration())
    return;
  std::vector<llvm::AllocaInst*> allocas;
  for (llvm::Instruction& inst : fn.getEntryBlock())
    if (auto* alloca = llvm::dyn_cast<llvm::AllocaInst>(&inst);
        alloca && llvm::isAllocaPromotable(alloca))
      allocas.push_back(alloca);
  if (allocas.empty())
    return;
  llvm::DominatorTree tree(fn);
  llvm::PromoteMemToReg(allocas, tree);
}

// Gives a marked function its IR attributes; returns false for annotations of the program's
// own.
bool apply_mark(llvm::StringRef mark, llvm::Function& fn) {
  if (mark == naked_mark) {
    fn.removeFnAttr(llvm::Attribute::AlwaysInline);
    fn.addFnAttr(llvm::Attribute::NoInline);
    // Not "naked" yet: instruction selection lowers no arguments for a naked function, and this
    // body uses them. The code generator makes it naked after selection.
    fn.addFnAttr("naked-body");
    promote_locals(fn);
  } else if (mark == os_main_mark) {
    fn.addFnAttr("OS_main");
  } else if (mark == os_task_mark) {
    fn.addFnAttr("OS_task");
  } else {
    return false;
  }
  return true;
}

llvm::StringRef annotation_text(llvm::Constant* c) {
  auto* var = llvm::dyn_cast<llvm::GlobalVariable>(c->stripPointerCasts());
  if (!var || !var->hasInitializer())
    return {};
  auto* data = llvm::dyn_cast<llvm::ConstantDataSequential>(var->getInitializer());
  return data && data->isCString() ? data->getAsCString() : llvm::StringRef();
}

// Turns our annotations into function attributes and removes them (and the strings only they
// used) from the module; the program's own annotations stay.
struct apply_marks : llvm::PassInfoMixin<apply_marks> {
  static bool isRequired() { return true; }

  llvm::PreservedAnalyses run(llvm::Module& m, llvm::ModuleAnalysisManager&) {
    llvm::GlobalVariable* annotations = m.getNamedGlobal("llvm.global.annotations");
    if (!annotations || !annotations->hasInitializer())
      return llvm::PreservedAnalyses::all();
    auto* entries = llvm::dyn_cast<llvm::ConstantArray>(annotations->getInitializer());
    if (!entries)
      return llvm::PreservedAnalyses::all();
    std::vector<llvm::Constant*> kept;
    llvm::SmallPtrSet<llvm::GlobalVariable*, 4> strings;
    for (llvm::Use& use : entries->operands()) {
      auto* entry = llvm::dyn_cast<llvm::ConstantStruct>(use.get());
      auto* fn = entry ? llvm::dyn_cast<llvm::Function>(entry->getOperand(0)->stripPointerCasts())
                       : nullptr;
      if (!fn || !apply_mark(annotation_text(entry->getOperand(1)), *fn)) {
        kept.push_back(llvm::cast<llvm::Constant>(use.get()));
        continue;
      }
      for (unsigned i = 1; i < entry->getNumOperands(); ++i)
        if (auto* var =
                llvm::dyn_cast<llvm::GlobalVariable>(entry->getOperand(i)->stripPointerCasts());
            var && var->hasLocalLinkage())
          strings.insert(var);
    }
    if (kept.size() == entries->getNumOperands())
      return llvm::PreservedAnalyses::all();
    if (!kept.empty()) {
      auto* type = llvm::ArrayType::get(entries->getType()->getElementType(), kept.size());
      auto* rest = new llvm::GlobalVariable(m, type, false, annotations->getLinkage(),
                                            llvm::ConstantArray::get(type, kept));
      rest->setSection(annotations->getSection());
      rest->takeName(annotations);
    }
    annotations->eraseFromParent();
    for (llvm::GlobalVariable* var : strings) {
      var->removeDeadConstantUsers();
      if (var->use_empty())
        var->eraseFromParent();
    }
    return llvm::PreservedAnalyses::none();
  }
};

}  // namespace

void add_avr_attributes(clang::CodeGenOptions& options) {
  options.PassBuilderCallbacks.push_back([](llvm::PassBuilder& builder) {
    builder.registerPipelineStartEPCallback(
        [](llvm::ModulePassManager& passes, llvm::OptimizationLevel) {
          passes.addPass(apply_marks());
        });
  });
}

}  // namespace tern::components
