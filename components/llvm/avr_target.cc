#include "components/llvm/avr_target.h"

#include <llvm/Support/PrettyStackTrace.h>

#include <mutex>
#include <string>

#include "support/build_settings.h"

// The entry points of our AVR target's objects (hidden: only this program sees them).
extern "C" {
void LLVMInitializeAVRTargetInfo();
void LLVMInitializeAVRTarget();
void LLVMInitializeAVRTargetMC();
void LLVMInitializeAVRAsmPrinter();
void LLVMInitializeAVRAsmParser();
void LLVMInitializeAVRDisassembler();
}

namespace tern::components {

void register_avr_target() {
  static std::once_flag once;
  std::call_once(once, [] {
    LLVMInitializeAVRTargetInfo();
    LLVMInitializeAVRTarget();
    LLVMInitializeAVRTargetMC();
    LLVMInitializeAVRAsmPrinter();
    LLVMInitializeAVRAsmParser();
    LLVMInitializeAVRDisassembler();
    // Should LLVM print its crash report, it asks for a report to this toolchain.
    static const std::string bug_report = std::string("Please submit a full bug report.\nSee ") +
                                          tern::bug_report_url + " for instructions.\n";
    llvm::setBugReportMsg(bug_report.c_str());
  });
}

}  // namespace tern::components
