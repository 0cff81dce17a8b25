#include "components/llvm/compiler_proper.h"

#include <clang/Basic/Diagnostic.h>
#include <clang/Basic/DiagnosticFrontend.h>
#include <clang/Basic/DiagnosticOptions.h>
#include <clang/Basic/Stack.h>
#include <clang/CodeGen/ObjectFilePCHContainerOperations.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/CompilerInvocation.h>
#include <clang/Frontend/TextDiagnosticBuffer.h>
#include <clang/FrontendTool/Utils.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/InstrTypes.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/PassInstrumentation.h>
#include <llvm/Passes/PassBuilder.h>
#include <llvm/Support/BuryPointer.h>
#include <llvm/Support/ErrorHandling.h>
#include <llvm/Support/Signals.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Support/thread.h>

#include <memory>
#include <optional>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "components/common/files.h"
#include "components/common/messages.h"
#include "components/llvm/address_space_casts.h"
#include "components/llvm/address_space_warning.h"
#include "components/llvm/asm_ties.h"
#include "components/llvm/avr_attributes.h"
#include "components/llvm/avr_target.h"
#include "components/llvm/backend_diagnostics.h"
#include "components/llvm/before_first_pass.h"
#include "components/llvm/delay_cycles.h"
#include "components/llvm/interrupt_names.h"
#include "components/llvm/progmem_attribute.h"
#include "components/llvm/register_variables.h"
#include "components/llvm/size_policies.h"

#ifndef TERN_CLANG_RESOURCE_DIR
#define TERN_CLANG_RESOURCE_DIR ""
#endif

namespace tern::components {

namespace {

bool is_regular_or_absent(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

std::string quoted_list(const std::vector<std::string>& paths) {
  std::string text;
  for (size_t i = 0; i < paths.size(); ++i)
    text += (i == 0 ? "'" : i + 1 == paths.size() ? " or '" : ", '") + paths[i] + "'";
  return text;
}

struct fatal_error_context {
  clang::DiagnosticsEngine* diags = nullptr;
  std::vector<std::string> outputs;  ///< the files the compilation writes
};

// Whether `path` is a regular file on a file system with no room left for it.
bool is_regular_on_full_file_system(const std::string& path) {
  struct stat st;
  struct statvfs fs;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && statvfs(path.c_str(), &fs) == 0 &&
         fs.f_bavail == 0;
}

// The outputs a failed write may have been to. LLVM reports the failure as the stream closes,
// without its name; the outputs are told apart by where they are: a regular file on a full
// file system, else one that is not a regular file (a device such as /dev/full), else any.
std::vector<std::string> failed_outputs(const std::vector<std::string>& outputs) {
  std::vector<std::string> full, special;
  for (const std::string& path : outputs) {
    if (is_regular_on_full_file_system(path))
      full.push_back(path);
    else if (!is_regular_or_absent(path))
      special.push_back(path);
  }
  return !full.empty() ? full : !special.empty() ? special : outputs;
}

// Errors that LLVM cannot recover from reach the user as the compiler's own diagnostics. A
// failed write (a full disk, a device that takes nothing) is the host's error, not the
// compiler's: one line that names the output, and the partial outputs are removed.
void report_fatal_llvm_error(void* user_data, const char* message, bool) {
  auto& context = *static_cast<fatal_error_context*>(user_data);
  llvm::StringRef text(message);
  const llvm::StringRef write_failure = "IO failure on output stream: ";
  if (text.starts_with(write_failure)) {
    llvm::errs().flush();
    const std::vector<std::string> paths = failed_outputs(context.outputs);
    error((paths.empty() ? std::string("cannot write the output")
                         : "cannot write " + quoted_list(paths)) +
          ": " + text.substr(write_failure.size()).str());
    for (const std::string& path : context.outputs)
      remove_partial_output(path);
  } else {
    context.diags->Report(clang::diag::err_fe_error_backend) << message;
  }
  llvm::sys::RunInterruptHandlers();
  llvm::errs().flush();
  fflush(stderr);
  _exit(1);
}

// Drops zeroext and signext from the parameters and results whose type is not an integer.
llvm::AttributeList without_aggregate_extension(llvm::LLVMContext& context,
                                                llvm::AttributeList attributes,
                                                llvm::FunctionType* type) {
  auto drop = [&](unsigned index, llvm::Type* t) {
    if (t->isIntegerTy())
      return;
    attributes = attributes.removeAttributeAtIndex(context, index, llvm::Attribute::ZExt);
    attributes = attributes.removeAttributeAtIndex(context, index, llvm::Attribute::SExt);
  };
  drop(llvm::AttributeList::ReturnIndex, type->getReturnType());
  for (unsigned i = 0; i < type->getNumParams(); ++i)
    drop(llvm::AttributeList::FirstArgIndex + i, type->getParamType(i));
  return attributes;
}

// clang's AVR calling convention passes a one-byte struct or union like a char, and marks it
// zeroext as it marks a char; the IR allows that mark on integers only, so the module would
// fail verification before code generation. For a one-byte aggregate the mark means nothing
// (its byte goes in the same register either way, and the callee never reads the other half
// of the pair), so it is dropped from definitions, declarations and calls before the first
// pass, the verifier, runs.
void drop_aggregate_extension(llvm::Module& module) {
  for (llvm::Function& f : module) {
    llvm::LLVMContext& context = f.getContext();
    f.setAttributes(without_aggregate_extension(context, f.getAttributes(), f.getFunctionType()));
    for (llvm::Instruction& i : llvm::instructions(f))
      if (auto* call = llvm::dyn_cast<llvm::CallBase>(&i))
        call->setAttributes(
            without_aggregate_extension(context, call->getAttributes(), call->getFunctionType()));
  }
}

void repair_before_first_pass(llvm::PassBuilder& builder) {
  run_before_first_pass(builder, [](llvm::Module& module) {
    drop_aggregate_extension(module);
    cast_across_address_spaces(module);
    report_backend_errors_once(module.getContext());
  });
}

// The stack the compiler proper runs on: its parser and its walks of the syntax tree recurse
// once per level of nesting, and the 8 MiB of a process's main thread end at some 6,000
// nested statements. 64 MiB is address space only until it is used.
constexpr unsigned compiler_stack_size = 8 * clang::DesiredStackSize;

// Runs the compilation on a thread of its own with compiler_stack_size of stack; clang's own
// checks of the stack (the "stack nearly exhausted" warning, the move of deep template
// instantiation to a fresh stack) measure from that thread's bottom.
bool execute_on_large_stack(clang::CompilerInstance& compiler) {
  bool ok = false;
  llvm::thread worker(std::optional<unsigned>(compiler_stack_size), [&] {
    clang::noteBottomOfStack();
    ok = clang::ExecuteCompilerInvocation(&compiler);
  });
  worker.join();
  return ok;
}

}  // namespace

int compiler_proper_main(const std::vector<std::string>& argv) {
  register_avr_target();
  register_progmem_attribute();
  register_asm_ties();
  register_interrupt_name_check();
  register_delay_cycles();
  std::vector<const char*> args;
  for (size_t i = 2; i < argv.size(); ++i)
    args.push_back(argv[i].c_str());
  address_space_warning address_space_level = take_address_space_switches(args);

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
  compiler->getCodeGenOpts().PassBuilderCallbacks.push_back(repair_before_first_pass);
  // The headers of the compiler itself (stddef.h, stdarg.h, ...) are those of the installed
  // LLVM.
  auto& search = compiler->getHeaderSearchOpts();
  if (search.UseBuiltinIncludes && search.ResourceDir.empty())
    search.ResourceDir = TERN_CLANG_RESOURCE_DIR;
  add_avr_attributes(compiler->getCodeGenOpts());
  add_register_variables(compiler->getCodeGenOpts());
  add_delay_cycles(compiler->getCodeGenOpts());
  add_size_policies(compiler->getCodeGenOpts());
  // The output is written in place rather than into a temporary renamed over it: the file the
  // driver made for it (private to the user) keeps its mode, and a device or FIFO named as
  // the output is written, not replaced.
  auto& frontend = compiler->getFrontendOpts();
  frontend.UseTemporary = false;
  fatal_error_context fatal_context;
  // ("/dev/null" is where the preprocessed text goes when only dependency rules are wanted.)
  for (const std::string& path :
       {frontend.OutputFile, compiler->getDependencyOutputOpts().OutputFile})
    if (!path.empty() && path != "-" && path != "/dev/null")
      fatal_context.outputs.push_back(path);
  // In place, a partial output must go when a signal ends the compilation; only a regular
  // file is ever removed.
  std::string removed_on_signal;
  if (!frontend.OutputFile.empty() && frontend.OutputFile != "-" &&
      is_regular_or_absent(frontend.OutputFile)) {
    removed_on_signal = frontend.OutputFile;
    llvm::sys::RemoveFileOnSignal(removed_on_signal);
  }
  compiler->createDiagnostics();
  if (!compiler->hasDiagnostics())
    return 1;
  fatal_context.diags = &compiler->getDiagnostics();
  register_address_space_warning(compiler->getDiagnostics(), address_space_level);
  llvm::install_fatal_error_handler(report_fatal_llvm_error, &fatal_context);
  buffer->FlushDiagnostics(compiler->getDiagnostics());
  if (!ok) {
    compiler->getDiagnosticClient().finish();
    llvm::remove_fatal_error_handler();
    return 1;
  }
  ok = execute_on_large_stack(*compiler);
  if (!removed_on_signal.empty())
    llvm::sys::DontRemoveFileOnSignal(removed_on_signal);
  llvm::remove_fatal_error_handler();
  llvm::outs().flush();
  // With -disable-free the process ends without taking the compiler apart.
  if (compiler->getFrontendOpts().DisableFree)
    llvm::BuryPointer(std::move(compiler));
  return ok ? 0 : 1;
}

}  // namespace tern::components
