#include "components/llvm/address_space_casts.h"

#include <llvm/ADT/SmallPtrSet.h>
#include <llvm/ADT/SmallVector.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/InstrTypes.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/ValueHandle.h>

namespace tern::components {

namespace {

// Whether a bitcast of `from` to `to` is one the IR refuses but an addrspacecast accepts:
// pointers (or vectors of them) that differ only in their address space.
bool crosses_address_spaces(llvm::Value* from, llvm::Type* to) {
  return !llvm::CastInst::castIsValid(llvm::Instruction::BitCast, from, to) &&
         llvm::CastInst::castIsValid(llvm::Instruction::AddrSpaceCast, from, to);
}

// The constant expressions reachable from `root` that are such bitcasts, into `found`.
void collect_constant_casts(llvm::Constant* root, llvm::SmallPtrSetImpl<llvm::Constant*>& seen,
                            llvm::SmallVectorImpl<llvm::ConstantExpr*>& found) {
  llvm::SmallVector<llvm::Constant*, 16> pending{root};
  while (!pending.empty()) {
    llvm::Constant* c = pending.pop_back_val();
    if (llvm::isa<llvm::GlobalValue>(c) || !seen.insert(c).second)
      continue;
    if (auto* e = llvm::dyn_cast<llvm::ConstantExpr>(c))
      if (e->getOpcode() == llvm::Instruction::BitCast &&
          crosses_address_spaces(e->getOperand(0), e->getType()))
        found.push_back(e);
    for (llvm::Value* operand : c->operands())
      if (auto* oc = llvm::dyn_cast<llvm::Constant>(operand))
        pending.push_back(oc);
  }
}

// Every such constant expression in the module's initialisers and instruction operands.
llvm::SmallVector<llvm::ConstantExpr*, 8> constant_casts(llvm::Module& module) {
  llvm::SmallPtrSet<llvm::Constant*, 32> seen;
  llvm::SmallVector<llvm::ConstantExpr*, 8> found;
  for (llvm::GlobalVariable& g : module.globals())
    if (g.hasInitializer())
      collect_constant_casts(g.getInitializer(), seen, found);
  for (llvm::GlobalAlias& a : module.aliases())
    collect_constant_casts(a.getAliasee(), seen, found);
  for (llvm::Function& f : module)
    for (llvm::Instruction& i : llvm::instructions(f))
      for (llvm::Value* operand : i.operands())
        if (auto* c = llvm::dyn_cast<llvm::Constant>(operand))
          collect_constant_casts(c, seen, found);
  return found;
}

// Replaces the bitcast instructions that cross address spaces; returns whether there were any.
bool repair_instructions(llvm::Module& module) {
  llvm::SmallVector<llvm::BitCastInst*, 8> casts;
  for (llvm::Function& f : module)
    for (llvm::Instruction& i : llvm::instructions(f))
      if (auto* cast = llvm::dyn_cast<llvm::BitCastInst>(&i))
        if (crosses_address_spaces(cast->getOperand(0), cast->getType()))
          casts.push_back(cast);
  for (llvm::BitCastInst* cast : casts) {
    auto* replacement = new llvm::AddrSpaceCastInst(cast->getOperand(0), cast->getType(), "", cast);
    replacement->takeName(cast);
    replacement->setDebugLoc(cast->getDebugLoc());
    cast->replaceAllUsesWith(replacement);
    cast->eraseFromParent();
  }
  return !casts.empty();
}

}  // namespace

bool cast_across_address_spaces(llvm::Module& module) {
  bool changed = repair_instructions(module);
  // Replacing a constant rebuilds (and destroys) the constants that use it: a handle of one
  // such cast goes null, and its rebuilt form is found on the next round.
  for (auto casts = constant_casts(module); !casts.empty(); casts = constant_casts(module)) {
    llvm::SmallVector<llvm::WeakVH, 8> handles(casts.begin(), casts.end());
    for (llvm::WeakVH& handle : handles)
      if (auto* cast = llvm::cast_or_null<llvm::ConstantExpr>(handle))
        cast->replaceAllUsesWith(
            llvm::ConstantExpr::getAddrSpaceCast(cast->getOperand(0), cast->getType()));
    changed = true;
  }
  return changed;
}

}  // namespace tern::components
