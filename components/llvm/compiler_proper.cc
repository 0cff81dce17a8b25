#include "components/llvm/compiler_proper.h"

#include <clang/Basic/Diagnostic.h>
#include <clang/Basic/DiagnosticFrontend.h>
#include <clang/Basic/DiagnosticOptions.h>
#include <clang/CodeGen/ObjectFilePCHContainerOperations.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/CompilerInvocation.h>
#include <clang/Frontend/TextDiagnosticBuffer.h>
#include <clang/FrontendTool/Utils.h>
#include <llvm/Support/ErrorHandling.h>
#include <llvm/Support/Signals.h>
#include <llvm/Support/raw_ostream.h>

#include <unistd.h>

#include "components/llvm/avr_attributes.h"
#include "components/llvm/avr_target.h"
#include "components/llvm/progmem_attribute.h"

#ifndef TERN_CLANG_RESOURCE_DIR
#define TERN_CLANG_RESOURCE_DIR ""
#endif

namespace tern::components {

namespace {

// Errors that LLVM cannot recover from reach the user as the compiler's own diagnostics.
void report_fatal_llvm_error(void* user_data, const char* message, bool) {
  auto& diags = *static_cast<clang::DiagnosticsEngine*>(user_data);
  diags.Report(clang::diag::err_fe_error_backend) << message;
  llvm::sys::RunInterruptHandlers();
  llvm::errs().flush();
  _exit(1);
}

}  // namespace

int compiler_proper_main(const std::vector<std::string>& argv) {
  register_avr_target();
  register_progmem_attribute();
  std::vector<const char*> args;
  for (size_t i = 2; i < argv.size(); ++i)
    args.push_back(argv[i].c_str());

  auto compiler = std::make_unique<clang::CompilerInstance>();
  auto pch = compiler->getPCHContainerOperations();
  pch->registerWriter(std::make_unique<clang::ObjectFilePCHContainerWriter>());
  pch->registerReader(std::make_unique<clang::ObjectFilePCHContainerReader>());

  llvm::IntrusiveRefCntPtr<clang::DiagnosticIDs> ids(new clang::DiagnosticIDs());
  llvm::IntrusiveRefCntPtr<clang::DiagnosticOptions> diag_options = new clang::DiagnosticOptions();
  auto* buffer = new clang::TextDiagnosticBuffer;
  clang::DiagnosticsEngine parse_diags(ids, &*diag_options, buffer);
  bool ok = clang::CompilerInvocation::CreateFromArgs(compiler->getInvocation(), args, parse_diags,
                                                      argv[0].c_str());
  // The headers of the compiler itself (stddef.h, stdarg.h, ...) are those of the installed
  // LLVM.
  auto& search = compiler->getHeaderSearchOpts();
  if (search.UseBuiltinIncludes && search.ResourceDir.empty())
    search.ResourceDir = TERN_CLANG_RESOURCE_DIR;
  add_avr_attributes(compiler->getCodeGenOpts());
  compiler->createDiagnostics();
  if (!compiler->hasDiagnostics())
    return 1;
  llvm::install_fatal_error_handler(report_fatal_llvm_error, &compiler->getDiagnostics());
  buffer->FlushDiagnostics(compiler->getDiagnostics());
  if (!ok) {
    compiler->getDiagnosticClient().finish();
    llvm::remove_fatal_error_handler();
    return 1;
  }
  ok = clang::ExecuteCompilerInvocation(compiler.get());
  llvm::remove_fatal_error_handler();
  llvm::outs().flush();
  return ok ? 0 : 1;
}

}  // namespace tern::components
