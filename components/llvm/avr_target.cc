#include "components/llvm/avr_target.h"

#include <mutex>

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
  });
}

}  // namespace tern::components
