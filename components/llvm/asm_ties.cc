#include "components/llvm/asm_ties.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/Expr.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/AST/Stmt.h>
#include <clang/Basic/DiagnosticSema.h>
#include <clang/Basic/TargetInfo.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <llvm/ADT/SmallPtrSet.h>
#include <llvm/ADT/SmallVector.h>
#include <llvm/ADT/StringSet.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tern::components {

namespace {

// clang refuses a struct or union tied to an operand of another type, even of the same size,
// and stops checking the statement there. Its check is turned off, and this one runs on every
// statement before code is generated for it: the same rules, in the same order, with one
// addition (a struct or union tied to an integer, a pointer or another struct or union of the
// same size of 1, 2 or 4 bytes, which clang's code generator passes as an integer of that
// size). Where clang's check found the fault, clang has already reported it; where it stopped
// at a tie this check accepts, the checks clang skipped after it are made here.

using clang::GCCAsmStmt;
using clang::TargetInfo;

enum class domain { integer, floating, other };

domain domain_of(clang::QualType type) {
  if (type->isIntegerType() || type->isPointerType())
    return domain::integer;
  if (type->isRealFloatingType())
    return domain::floating;
  return domain::other;
}

bool is_mentioned(unsigned operand, llvm::ArrayRef<GCCAsmStmt::AsmStringPiece> pieces) {
  return std::any_of(pieces.begin(), pieces.end(), [&](const GCCAsmStmt::AsmStringPiece& p) {
    return p.isOperand() && p.getOperandNo() == operand;
  });
}

// The addition: a register-sized struct or union tied to an operand that is passed in
// integer registers of the same size.
bool is_register_sized_aggregate_tie(clang::ASTContext& context, clang::QualType in,
                                     clang::QualType out,
                                     const TargetInfo::ConstraintInfo& output) {
  auto passed_as_integer = [](clang::QualType t) {
    return t->isRecordType() || domain_of(t) == domain::integer;
  };
  if ((!in->isRecordType() && !out->isRecordType()) || !passed_as_integer(in) ||
      !passed_as_integer(out))
    return false;
  uint64_t size = context.getTypeSize(in);
  return size == context.getTypeSize(out) && (size == 8 || size == 16 || size == 32) &&
         output.allowsRegister();
}

// The register an operand names (a register variable's, or the constraint's own), as clang
// finds it to compare it with the clobbers.
llvm::StringRef register_of(const clang::Expr* e, llvm::StringRef constraint,
                            const TargetInfo& target) {
  llvm::StringRef variable_register;
  if (const auto* ref = llvm::dyn_cast<clang::DeclRefExpr>(e->IgnoreImpCasts()))
    if (const auto* var = llvm::dyn_cast<clang::VarDecl>(ref->getDecl());
        var && var->getStorageClass() == clang::SC_Register)
      if (const auto* label = var->getAttr<clang::AsmLabelAttr>())
        if (target.isValidGCCRegisterName(label->getLabel()))
          variable_register = target.getNormalizedGCCRegisterName(label->getLabel(), true);
  return target.getConstraintRegister(constraint, variable_register);
}

class asm_tie_check {
public:
  asm_tie_check(clang::ASTContext& context, clang::DiagnosticsEngine& diags)
      : context_(context), target_(context.getTargetInfo()), diags_(diags) {}

  void check(GCCAsmStmt* s) {
    llvm::SmallVector<TargetInfo::ConstraintInfo, 4> outputs;
    llvm::SmallVector<TargetInfo::ConstraintInfo, 4> inputs;
    if (!constraints(s, outputs, inputs))
      return;
    llvm::SmallVector<GCCAsmStmt::AsmStringPiece, 8> pieces;
    unsigned offset;
    if (s->AnalyzeAsmString(pieces, context_, offset))
      return;

    unsigned alternatives = ~0U;
    for (const TargetInfo::ConstraintInfo& info : outputs)
      if (!same_alternatives(alternatives, info))
        return;
    // Whether clang stopped at a tie accepted here: from then on, a fault is ours to report.
    bool past_clang = false;
    std::vector<unsigned> matched(outputs.size(), ~0U);
    for (unsigned i = 0; i < inputs.size(); ++i) {
      clang::Expr* in = s->getInputExpr(i);
      if (!same_alternatives(alternatives, inputs[i])) {
        if (past_clang)
          diags_.Report(in->getBeginLoc(), clang::diag::err_asm_unexpected_constraint_alternatives)
              << alternatives
              << unsigned(llvm::StringRef(inputs[i].getConstraintStr()).count(',') + 1);
        return;
      }
      if (!inputs[i].hasTiedOperand())
        continue;
      unsigned tied = inputs[i].getTiedOperand();
      if (matched[tied] != ~0U) {
        if (past_clang) {
          diags_.Report(in->getBeginLoc(), clang::diag::err_asm_input_duplicate_match) << tied;
          diags_.Report(s->getInputExpr(matched[tied])->getBeginLoc(),
                        clang::diag::note_asm_input_duplicate_first)
              << tied;
        }
        return;
      }
      matched[tied] = i;
      switch (check_tie(s, i, tied, outputs[tied], pieces)) {
      case tie::fits:
        break;
      case tie::unstorable:
        if (past_clang)
          diags_.Report(s->getOutputExpr(tied)->getExprLoc(), clang::diag::err_store_value_to_reg);
        return;
      case tie::aggregate:
        past_clang = true;
        break;
      case tie::refused:
        report_refused_tie(s, i, tied);
        return;
      }
    }
    if (past_clang)
      check_rest(s);
  }

private:
  // fits: clang's rules accept the tie; aggregate: the addition accepts it; refused: neither
  // does; unstorable: a widened value cannot be stored back into a struct output.
  enum class tie { fits, aggregate, refused, unstorable };

  // The operands' constraints as clang reads them; false where clang refused them.
  bool constraints(GCCAsmStmt* s, llvm::SmallVectorImpl<TargetInfo::ConstraintInfo>& outputs,
                   llvm::SmallVectorImpl<TargetInfo::ConstraintInfo>& inputs) {
    for (unsigned i = 0; i < s->getNumOutputs(); ++i) {
      outputs.emplace_back(s->getOutputConstraint(i).str(), s->getOutputName(i).str());
      if (!target_.validateOutputConstraint(outputs.back()))
        return false;
    }
    for (unsigned i = 0; i < s->getNumInputs(); ++i) {
      inputs.emplace_back(s->getInputConstraint(i).str(), s->getInputName(i).str());
      if (!target_.validateInputConstraint(outputs, inputs.back()))
        return false;
    }
    bool unwind = false;
    for (unsigned i = 0; i < s->getNumClobbers(); ++i) {
      llvm::StringRef clobber = s->getClobber(i);
      if (!target_.isValidClobber(clobber))
        return false;
      unwind |= clobber == "unwind";
    }
    return !(unwind && s->getNumLabels() > 0);
  }

  static bool same_alternatives(unsigned& alternatives, const TargetInfo::ConstraintInfo& info) {
    unsigned count = llvm::StringRef(info.getConstraintStr()).count(',') + 1;
    if (alternatives == ~0U)
      alternatives = count;
    return alternatives == count;
  }

  // clang's rules for an input tied to an output, in clang's order.
  tie check_tie(GCCAsmStmt* s, unsigned i, unsigned tied, const TargetInfo::ConstraintInfo& output,
                llvm::ArrayRef<GCCAsmStmt::AsmStringPiece> pieces) {
    unsigned input_operand = s->getNumOutputs() + i;
    clang::Expr* out = s->getOutputExpr(tied);
    clang::Expr* in = s->getInputExpr(i);
    if (out->isTypeDependent() || in->isTypeDependent())
      return tie::fits;
    clang::QualType in_type = in->getType();
    clang::QualType out_type = out->getType();
    if (context_.hasSameType(in_type, out_type))
      return tie::fits;
    domain in_domain = domain_of(in_type);
    domain out_domain = domain_of(out_type);
    uint64_t out_size = context_.getTypeSize(out_type);
    uint64_t in_size = context_.getTypeSize(in_type);
    if (out_size == in_size && in_domain == out_domain && in_domain != domain::other)
      return tie::fits;
    // The smaller operand may be widened when the text does not name it.
    bool smaller_mentioned = (is_mentioned(input_operand, pieces) && in_size < out_size) ||
                             (is_mentioned(tied, pieces) && out_size < in_size);
    if (!smaller_mentioned && in_domain != domain::other && output.allowsRegister()) {
      if (out_type->isStructureType() &&
          context_.getIntTypeForBitwidth(out_size, /*Signed=*/false).isNull())
        return tie::unstorable;
      return tie::fits;
    }
    // An integer constant the text does not name is truncated to the output's type.
    if (in_domain == domain::integer && out_domain == domain::integer &&
        !is_mentioned(input_operand, pieces) && in->isEvaluatable(context_)) {
      auto kind = out_type->isBooleanType() ? clang::CK_IntegralToBoolean : clang::CK_IntegralCast;
      s->setInputExpr(i, clang::ImplicitCastExpr::Create(context_, out_type, kind, in, nullptr,
                                                         clang::VK_PRValue,
                                                         clang::FPOptionsOverride()));
      return tie::fits;
    }
    // An asm goto's jumps are checked by clang only when the statement passed all checks.
    if (!s->isAsmGoto() && is_register_sized_aggregate_tie(context_, in_type, out_type, output))
      return tie::aggregate;
    return tie::refused;
  }

  // clang's own message, at clang's place.
  void report_refused_tie(GCCAsmStmt* s, unsigned i, unsigned tied) {
    unsigned id = diags_.getCustomDiagID(
        clang::DiagnosticsEngine::Error,
        "unsupported inline asm: input with type %diff{$ matching output with type $|}0,1");
    clang::Expr* in = s->getInputExpr(i);
    clang::Expr* out = s->getOutputExpr(tied);
    diags_.Report(in->getBeginLoc(), id)
        << in->getType() << out->getType() << out->getSourceRange() << in->getSourceRange();
  }

  // The checks clang makes after the ties: clobbers that name an operand's register, and
  // operand names used twice.
  void check_rest(GCCAsmStmt* s) {
    llvm::StringSet<> registers;
    for (unsigned i = 0; i < s->getNumOutputs(); ++i)
      if (llvm::StringRef r = register_of(s->getOutputExpr(i), s->getOutputConstraint(i), target_);
          !r.empty())
        registers.insert(r);
    for (unsigned i = 0; i < s->getNumInputs(); ++i)
      if (llvm::StringRef r = register_of(s->getInputExpr(i), s->getInputConstraint(i), target_);
          !r.empty())
        registers.insert(r);
    for (unsigned i = 0; i < s->getNumClobbers(); ++i) {
      llvm::StringRef clobber = s->getClobber(i);
      if (clobber == "cc" || clobber == "memory" || clobber == "unwind")
        continue;
      if (registers.count(target_.getNormalizedGCCRegisterName(clobber, true))) {
        diags_.Report(s->getClobberStringLiteral(i)->getBeginLoc(),
                      clang::diag::error_inoutput_conflict_with_clobber);
        break;
      }
    }
    std::vector<std::pair<llvm::StringRef, const clang::Expr*>> names;
    for (unsigned i = 0; i < s->getNumOutputs(); ++i)
      if (!s->getOutputName(i).empty())
        names.emplace_back(s->getOutputName(i), s->getOutputExpr(i));
    for (unsigned i = 0; i < s->getNumInputs(); ++i)
      if (!s->getInputName(i).empty())
        names.emplace_back(s->getInputName(i), s->getInputExpr(i));
    for (unsigned i = 0; i < s->getNumLabels(); ++i)
      if (!s->getLabelName(i).empty())
        names.emplace_back(s->getLabelName(i), s->getLabelExpr(i));
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto twice = std::adjacent_find(names.begin(), names.end(), [](const auto& a, const auto& b) {
      return a.first == b.first;
    });
    if (twice != names.end()) {
      diags_.Report((twice + 1)->second->getBeginLoc(),
                    clang::diag::error_duplicate_asm_operand_name)
          << (twice + 1)->first;
      diags_.Report(twice->second->getBeginLoc(), clang::diag::note_duplicate_asm_operand_name)
          << twice->first;
    }
  }

  clang::ASTContext& context_;
  const TargetInfo& target_;
  clang::DiagnosticsEngine& diags_;
};

class asm_tie_visitor : public clang::RecursiveASTVisitor<asm_tie_visitor> {
public:
  asm_tie_visitor(clang::ASTContext& context, clang::DiagnosticsEngine& diags)
      : check_(context, diags) {}

  bool VisitGCCAsmStmt(GCCAsmStmt* s) {
    if (seen_.insert(s).second)
      check_.check(s);
    return true;
  }

private:
  asm_tie_check check_;
  llvm::SmallPtrSet<GCCAsmStmt*, 16> seen_;
};

// Sees each function before code is generated for it.
class asm_tie_consumer : public clang::ASTConsumer {
public:
  explicit asm_tie_consumer(clang::DiagnosticsEngine& diags) : diags_(diags) {}

  void Initialize(clang::ASTContext& context) override {
    visitor_ = std::make_unique<asm_tie_visitor>(context, diags_);
  }

  bool HandleTopLevelDecl(clang::DeclGroupRef group) override {
    for (clang::Decl* d : group)
      visitor_->TraverseDecl(d);
    return true;
  }

  void HandleInlineFunctionDefinition(clang::FunctionDecl* d) override {
    visitor_->TraverseDecl(d);
  }

  void HandleCXXImplicitFunctionInstantiation(clang::FunctionDecl* d) override {
    visitor_->TraverseDecl(d);
  }

private:
  clang::DiagnosticsEngine& diags_;
  std::unique_ptr<asm_tie_visitor> visitor_;
};

class asm_tie_action : public clang::PluginASTAction {
protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance& ci,
                                                        llvm::StringRef) override {
    // Created before the source is parsed: clang's check is off from the first statement.
    ci.getDiagnostics().setSeverity(clang::diag::err_asm_tying_incompatible_types,
                                    clang::diag::Severity::Ignored, clang::SourceLocation());
    return std::make_unique<asm_tie_consumer>(ci.getDiagnostics());
  }

  bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>&) override {
    return true;
  }

  ActionType getActionType() override { return AddBeforeMainAction; }
};

}  // namespace

void register_asm_ties() {
  static clang::FrontendPluginRegistry::Add<asm_tie_action> action(
      "tern-asm-ties", "register-sized structs and unions tied to inline-asm outputs");
}

}  // namespace tern::components
