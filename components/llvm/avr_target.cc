#include "components/llvm/avr_target.h"

#include <llvm/MC/MCSubtargetInfo.h>
#include <llvm/MC/TargetRegistry.h>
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

namespace {

// The target as LLVM's initialisation registered it, whose constructors ours call.
llvm::Target registered;

// The device of a subtarget asked for without one: one that has every AVR instruction.
constexpr const char* every_instruction = "atxmega128a1u";

// Only LLVM's IR symbol table asks for a subtarget without naming a device: it reads a
// module's top-level assembly for the symbols it defines, when an "-flto" object is written
// and when gather2 reads one. The device that made the module is not at hand there, and the
// AVR subtarget of no device has hardly any instructions ("adiw", "call" and "mul" would be
// refused), so it gets one that has them all; the code itself is assembled for its device.
llvm::MCSubtargetInfo* subtarget_for(const llvm::Triple& triple, llvm::StringRef cpu,
                                     llvm::StringRef features) {
  return registered.createMCSubtargetInfo(triple.str(), cpu.empty() ? every_instruction : cpu,
                                          features);
}

}  // namespace

void register_avr_target() {
  static std::once_flag once;
  std::call_once(once, [] {
    LLVMInitializeAVRTargetInfo();
    LLVMInitializeAVRTarget();
    LLVMInitializeAVRTargetMC();
    LLVMInitializeAVRAsmPrinter();
    LLVMInitializeAVRAsmParser();
    LLVMInitializeAVRDisassembler();
    std::string failure;
    if (const llvm::Target* target = llvm::TargetRegistry::lookupTarget("avr", failure)) {
      registered = *target;
      llvm::TargetRegistry::RegisterMCSubtargetInfo(const_cast<llvm::Target&>(*target),
                                                    subtarget_for);
    }
    // Should LLVM print its crash report, it asks for a report to this toolchain.
    static const std::string bug_report = std::string("Please submit a full bug report.\nSee ") +
                                          tern::bug_report_url + " for instructions.\n";
    llvm::setBugReportMsg(bug_report.c_str());
  });
}

}  // namespace tern::components
