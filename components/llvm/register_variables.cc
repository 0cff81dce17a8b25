#include "components/llvm/register_variables.h"

#include "components/llvm/before_first_pass.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/Attr.h>
#include <clang/AST/Decl.h>
#include <clang/AST/DeclCXX.h>
#include <clang/Basic/CodeGenOptions.h>
#include <clang/Basic/DiagnosticSema.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Lex/Preprocessor.h>
#include <clang/Sema/Sema.h>
#include <clang/Sema/SemaConsumer.h>
#include <llvm/IR/DiagnosticInfo.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/IntrinsicInst.h>
#include <llvm/IR/Intrinsics.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/Operator.h>
#include <llvm/IR/PassInstrumentation.h>
#include <llvm/IR/PassManager.h>
#include <llvm/Passes/PassBuilder.h>

#include <charconv>
#include <map>
#include <memory>
#include <set>

namespace tern::components {

namespace {

// The registers the translation unit's register variables hold (one compilation per process).
std::set<unsigned>& kept_registers() {
  static std::set<unsigned> registers;
  return registers;
}

// The struct and union register variables of the translation unit: their names (those of
// internal globals in the module) and their registers ("r4").
std::map<std::string, std::string>& aggregate_variables() {
  static std::map<std::string, std::string> variables;
  return variables;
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

// A struct or union in registers is compiled as an ordinary variable of the file, whose
// accesses are turned into accesses of its registers before the first pass.
void make_aggregate_variable(clang::VarDecl& var, const std::string& reg) {
  var.setInvalidDecl(false);
  var.setStorageClass(clang::SC_Static);
  var.dropAttr<clang::AsmLabelAttr>();
  aggregate_variables()[var.getName().str()] = reg;
}

// Why the type of a register variable cannot be kept in registers, or nothing.
std::optional<std::string> type_refusal(const clang::VarDecl& var) {
  clang::QualType type = var.getType();
  if (!type->isIntegralOrEnumerationType() && !type->isPointerType() && !type->isRecordType())
    return std::string("a register variable has an integer, pointer, struct or union type");
  if (type->isRecordType() && !var.getDeclContext()->isTranslationUnit())
    return std::string("a struct or union in registers is declared outside namespaces and "
                       "linkage blocks");
  if (var.hasInit())
    return std::string("a file-scope register variable has no initial value");
  return std::nullopt;
}

// Checks one file-scope register variable: an error at its register's name when the register
// cannot be kept for it, else its registers are kept.
void check_register_variable(clang::Sema& sema, clang::VarDecl& var) {
  const auto* label = var.getAttr<clang::AsmLabelAttr>();
  clang::ASTContext& context = var.getASTContext();
  bool reduced = sema.getPreprocessor().isMacroDefined("__AVR_TINY__");
  std::string reg = label->getLabel().str();
  std::optional<std::string> why = type_refusal(var);
  unsigned bytes = 0;
  if (!why) {
    bytes = static_cast<unsigned>(context.getTypeSizeInChars(var.getType()).getQuantity());
    why = register_variable_refusal(reg, bytes, reduced);
  }
  if (why) {
    clang::DiagnosticsEngine& diags = sema.getDiagnostics();
    unsigned id = diags.getCustomDiagID(clang::DiagnosticsEngine::Error,
                                        "register variable %0 cannot live in %1: %2");
    diags.Report(label->getLocation(), id) << &var << reg << *why;
    return;
  }
  if (var.getType()->isRecordType())
    make_aggregate_variable(var, reg);
  for (unsigned i = 0; i < bytes; ++i)
    kept_registers().insert(*register_number(reg) + i);
}

// Whether a declaration is a register variable declared outside every function. (clang marks
// one of a type other than an integer or a pointer invalid, without its message, which is
// turned off: this check gives its own.)
bool is_file_scope_register_variable(const clang::Decl* d) {
  const auto* var = clang::dyn_cast<clang::VarDecl>(d);
  return var && var->getStorageClass() == clang::SC_Register &&
         var->hasAttr<clang::AsmLabelAttr>() &&
         var->getDeclContext()->getRedeclContext()->isFileContext() &&
         !var->getType()->containsErrors() &&
         (!var->isInvalidDecl() ||
          (!var->getType()->isIntegralOrEnumerationType() && !var->getType()->isPointerType()));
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

// Runs the consumer before the main action (code generation) of every compilation.
class register_variable_action final : public clang::PluginASTAction {
protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance& ci,
                                                        llvm::StringRef) override {
    // clang refuses register variables of other types than integers and pointers; the
    // consumer refuses those it cannot keep, with the reason, and keeps structs and unions.
    ci.getDiagnostics().setSeverity(clang::diag::err_asm_bad_register_type,
                                    clang::diag::Severity::Ignored, clang::SourceLocation());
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

// Turns the loads, stores and copies of a struct or union kept in registers into reads and
// writes of its registers: each access at a constant offset, of bytes within the variable.
class aggregate_in_registers {
public:
  aggregate_in_registers(llvm::GlobalVariable& var, const std::string& reg)
      : var_(var), layout_(var.getParent()->getDataLayout()),
        bytes_(static_cast<unsigned>(layout_.getTypeAllocSize(var.getValueType()))),
        whole_(llvm::IntegerType::get(var.getContext(), 8 * bytes_)),
        name_(llvm::MetadataAsValue::get(
            var.getContext(),
            llvm::MDNode::get(var.getContext(), llvm::MDString::get(var.getContext(), reg)))) {}

  // Rewrites every access; false after an error at an access it cannot rewrite.
  bool rewrite() {
    if (!rewrite_uses(var_, 0)) {
      // (The module stays valid: the error ends the compilation.)
      if (var_.isDeclaration())
        var_.setInitializer(llvm::Constant::getNullValue(var_.getValueType()));
      return false;
    }
    var_.removeDeadConstantUsers();
    if (var_.use_empty())
      var_.eraseFromParent();
    return true;
  }

private:
  bool rewrite_uses(llvm::Value& pointer, unsigned offset) {
    std::vector<llvm::User*> users(pointer.user_begin(), pointer.user_end());
    for (llvm::User* user : users)
      if (!rewrite_use(pointer, *user, offset))
        return false;
    return true;
  }

  bool rewrite_use(llvm::Value& pointer, llvm::User& user, unsigned offset) {
    if (auto* gep = llvm::dyn_cast<llvm::GEPOperator>(&user)) {
      llvm::APInt more(layout_.getIndexTypeSizeInBits(gep->getType()), 0);
      if (gep->accumulateConstantOffset(layout_, more) && more.getZExtValue() < bytes_)
        return rewrite_uses(*gep, offset + static_cast<unsigned>(more.getZExtValue()));
    } else if (auto* load = llvm::dyn_cast<llvm::LoadInst>(&user)) {
      return rewrite_load(*load, offset);
    } else if (auto* store = llvm::dyn_cast<llvm::StoreInst>(&user)) {
      if (store->getPointerOperand() == &pointer)
        return rewrite_store(*store, offset);
    } else if (auto* copy = llvm::dyn_cast<llvm::MemTransferInst>(&user)) {
      if (rewrite_copy(*copy, pointer, offset))
        return true;
    }
    return refuse(user);
  }

  // The bytes [offset, offset + size) of the registers, as an integer.
  llvm::Value* read(llvm::IRBuilder<>& b, unsigned offset, unsigned size) {
    llvm::Value* v = b.CreateIntrinsic(llvm::Intrinsic::read_register, {whole_}, {name_});
    if (offset)
      v = b.CreateLShr(v, 8 * offset);
    return b.CreateTrunc(v, b.getIntNTy(8 * size));
  }

  // Writes an integer of `size` bytes to the bytes from offset on, keeping the others.
  void write(llvm::IRBuilder<>& b, unsigned offset, unsigned size, llvm::Value* v) {
    llvm::Value* whole = b.CreateZExt(v, whole_);
    if (size < bytes_) {
      llvm::APInt mask = llvm::APInt::getBitsSet(8 * bytes_, 8 * offset, 8 * (offset + size));
      llvm::Value* old = b.CreateIntrinsic(llvm::Intrinsic::read_register, {whole_}, {name_});
      whole = b.CreateOr(b.CreateAnd(old, ~mask), b.CreateShl(whole, 8 * offset));
    }
    b.CreateIntrinsic(llvm::Intrinsic::write_register, {whole_}, {name_, whole});
  }

  bool fits(unsigned offset, llvm::Type* type) const {
    return type->isSized() && offset + layout_.getTypeStoreSize(type) <= bytes_;
  }

  // A value of `type` as an integer of its size, and back.
  llvm::Value* as_integer(llvm::IRBuilder<>& b, llvm::Value* v) {
    llvm::Type* type =
        b.getIntNTy(static_cast<unsigned>(8 * layout_.getTypeStoreSize(v->getType())));
    return v->getType()->isPointerTy() ? b.CreatePtrToInt(v, type) : b.CreateBitCast(v, type);
  }
  llvm::Value* from_integer(llvm::IRBuilder<>& b, llvm::Value* v, llvm::Type* type) {
    return type->isPointerTy() ? b.CreateIntToPtr(v, type) : b.CreateBitCast(v, type);
  }

  bool rewrite_load(llvm::LoadInst& load, unsigned offset) {
    if (!fits(offset, load.getType()))
      return refuse(load);
    llvm::IRBuilder<> b(&load);
    unsigned size = static_cast<unsigned>(layout_.getTypeStoreSize(load.getType()));
    load.replaceAllUsesWith(from_integer(b, read(b, offset, size), load.getType()));
    load.eraseFromParent();
    return true;
  }

  bool rewrite_store(llvm::StoreInst& store, unsigned offset) {
    llvm::Value* v = store.getValueOperand();
    if (!fits(offset, v->getType()))
      return refuse(store);
    llvm::IRBuilder<> b(&store);
    write(b, offset, static_cast<unsigned>(layout_.getTypeStoreSize(v->getType())),
          as_integer(b, v));
    store.eraseFromParent();
    return true;
  }

  // A copy of the whole variable from or to memory elsewhere.
  bool rewrite_copy(llvm::MemTransferInst& copy, llvm::Value& pointer, unsigned offset) {
    auto* length = llvm::dyn_cast<llvm::ConstantInt>(copy.getLength());
    if (!length || offset != 0 || length->getZExtValue() != bytes_ ||
        copy.getRawSource() == copy.getRawDest())
      return false;
    llvm::IRBuilder<> b(&copy);
    if (copy.getRawSource() == &pointer)
      b.CreateAlignedStore(read(b, 0, bytes_), copy.getRawDest(), llvm::Align(1),
                           copy.isVolatile());
    else
      write(b, 0, bytes_,
            b.CreateAlignedLoad(whole_, copy.getRawSource(), llvm::Align(1), copy.isVolatile()));
    copy.eraseFromParent();
    return true;
  }

  // An error at a use of the variable other than a load, store or copy of its bytes.
  bool refuse(llvm::User& user) {
    auto* inst = llvm::dyn_cast<llvm::Instruction>(&user);
    if (!inst) {
      for (llvm::User* further : user.users())
        return refuse(*further);
      return false;
    }
    llvm::Function& f = *inst->getFunction();
    f.getContext().diagnose(llvm::DiagnosticInfoUnsupported(
        f,
        "register variable '" + var_.getName() +
            "' is used other than by reading or writing its members: its address, a member "
            "chosen by a variable index, or a copy of part of it cannot be kept in registers",
        inst->getDebugLoc()));
    return false;
  }

  llvm::GlobalVariable& var_;
  const llvm::DataLayout& layout_;
  unsigned bytes_;
  llvm::IntegerType* whole_;
  llvm::Value* name_;
};

// Rewrites the accesses of the module's struct and union register variables.
void keep_aggregates_in_registers(llvm::Module& m) {
  for (const auto& [name, reg] : aggregate_variables())
    if (llvm::GlobalVariable* var = m.getNamedGlobal(name))
      aggregate_in_registers(*var, reg).rewrite();
}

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
  // Before the first pass, the verifier: the variable may be a declaration of an internal
  // global, which clang completes with no definition.
  options.PassBuilderCallbacks.push_back([](llvm::PassBuilder& builder) {
    run_before_first_pass(builder, keep_aggregates_in_registers);
  });
  options.PassBuilderCallbacks.push_back([](llvm::PassBuilder& builder) {
    builder.registerPipelineStartEPCallback(
        [](llvm::ModulePassManager& passes, llvm::OptimizationLevel) {
          passes.addPass(keep_registers());
        });
  });
}

}  // namespace tern::components
