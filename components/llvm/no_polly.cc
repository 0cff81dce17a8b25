// Debian's static LLVM libraries are built to have the Polly loop optimizer linked into the
// program (clang's pass pipeline asks it to register its passes), but Polly itself comes only
// as a shared library. Our components have no use for it: they link this empty extension
// instead, which registers nothing. (Polly's passes run only when asked for with -polly
// options, which the components never pass.)
#include <llvm/Passes/PassPlugin.h>

llvm::PassPluginLibraryInfo getPollyPluginInfo();

llvm::PassPluginLibraryInfo getPollyPluginInfo() {
  return {LLVM_PLUGIN_API_VERSION, "Polly", "none", [](llvm::PassBuilder&) {}};
}
