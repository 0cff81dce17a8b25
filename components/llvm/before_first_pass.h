#pragma once

#include <functional>

namespace llvm {
class Module;
class PassBuilder;
}  // namespace llvm

namespace tern::components {

/// Has `change` run on the module once, before the first pass of `builder`'s pipeline (the
/// verifier): the place for repairs of what clang emits that the verifier would refuse.
void run_before_first_pass(llvm::PassBuilder& builder, std::function<void(llvm::Module&)> change);

}  // namespace tern::components
