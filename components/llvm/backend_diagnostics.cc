#include "components/llvm/backend_diagnostics.h"

#include <llvm/IR/DiagnosticHandler.h>
#include <llvm/IR/DiagnosticInfo.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace tern::components {

namespace {

// The greedy allocator's words when it stops searching; the failure it then reports at the
// instruction (for inline assembly, at the asm statement) is the error that counts.
constexpr llvm::StringRef recolouring_cutoff = "register allocation failed: maximum depth for";

// A handler that passes each diagnostic to the one it wraps, once.
class once_per_statement final : public llvm::DiagnosticHandler {
public:
  explicit once_per_statement(std::unique_ptr<llvm::DiagnosticHandler> inner)
      : inner_(std::move(inner)) {}

  bool handleDiagnostics(const llvm::DiagnosticInfo& info) override {
    if (const auto* asm_error = llvm::dyn_cast<llvm::DiagnosticInfoInlineAsm>(&info)) {
      if (info.getSeverity() == llvm::DS_Error) {
        std::string text = asm_error->getMsgStr().str();
        if (asm_error->getLocCookie() == 0 && llvm::StringRef(text).starts_with(recolouring_cutoff))
          return true;
        if (!seen_.emplace(asm_error->getLocCookie(), std::move(text)).second)
          return true;
      }
    }
    return inner_->handleDiagnostics(info);
  }

  bool isAnalysisRemarkEnabled(llvm::StringRef pass) const override {
    return inner_->isAnalysisRemarkEnabled(pass);
  }
  bool isMissedOptRemarkEnabled(llvm::StringRef pass) const override {
    return inner_->isMissedOptRemarkEnabled(pass);
  }
  bool isPassedOptRemarkEnabled(llvm::StringRef pass) const override {
    return inner_->isPassedOptRemarkEnabled(pass);
  }
  bool isAnyRemarkEnabled() const override { return inner_->isAnyRemarkEnabled(); }

private:
  std::unique_ptr<llvm::DiagnosticHandler> inner_;   ///< clang's handler
  std::set<std::pair<uint64_t, std::string>> seen_;  ///< errors shown, by statement
};

}  // namespace

void report_backend_errors_once(llvm::LLVMContext& context) {
  context.setDiagnosticHandler(
      std::make_unique<once_per_statement>(context.getDiagnosticHandler()));
}

}  // namespace tern::components
