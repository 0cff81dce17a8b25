// front1, the compiler proper of tern: preprocesses and compiles C (and preprocesses assembler
// source) for AVR devices, producing assembler text for the assembler `as`; run as front1plus
// it compiles C++. The work is done by
// LLVM's compiler proper; front1 turns the driver's options into LLVM's, supplies the
// installation's headers and the device's predefined macros, and reports what LLVM cannot do.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>

#include <unistd.h>

#include "components/common/device_choice.h"
#include "components/common/files.h"
#include "components/common/installation.h"
#include "components/common/messages.h"
#include "components/common/process.h"
#include "components/front1/arguments.h"
#include "components/front1/bitfields.h"
#include "components/front1/combine.h"
#include "components/front1/frontend_command.h"
#include "components/front1/help.h"
#include "components/front1/output_fixes.h"
#include "components/gather2/gather.h"
#include "components/llvm/compiler_proper.h"
#include "components/llvm/llvm_out_of_memory.h"
#include "support/build_settings.h"

#ifndef TERN_LLVM_LINK_PATH
#define TERN_LLVM_LINK_PATH ""
#endif

namespace {

using namespace tern::components;
using namespace tern::front1;

// Writes text to output ("-": standard output); false after a message naming the output and
// the host's reason.
bool write_output(const std::string& output, const std::string& text) {
  bool to_stdout = output.empty() || output == "-";
  FILE* f = to_stdout ? stdout : fopen(output.c_str(), "w");
  bool ok = f && fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = fflush(f ? f : stdout) == 0 && ok;
  int why = errno;
  if (f && !to_stdout && fclose(f) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    error("cannot write '" + (to_stdout ? std::string("{standard output}") : output) +
          "': " + strerror(why));
    if (!to_stdout && f)
      remove_partial_output(output);
  }
  return ok;
}

// LLVM makes plain bit-fields of signed types signed; "-funsigned-bitfields" can only be left
// out when the translation unit has none.
int check_unsigned_bitfields(const front1_request& r, const compile_environment& env,
                             const std::string& input, const child_io& io) {
  std::string dump;
  child_io dump_io = io;
  dump_io.stdout_text = &dump;
  std::string ignored_errors;
  dump_io.stderr_text = &ignored_errors;
  std::string why;
  int rc = run_child(frontend_declaration_dump_command(r, env, input), dump_io, why);
  if (rc != 0)
    return 0;  // the compilation itself reports the problem
  if (auto field = find_signed_bitfield(dump)) {
    error("option '-funsigned-bitfields' is not supported: LLVM keeps plain bit-fields of "
          "signed types signed, which changes what bit-field '" +
          field->name + "' (" + field->type + (field->location.empty() ? "" : ", ") +
          field->location + ") means; declare it with an unsigned type");
    return 1;
  }
  warn("option '-funsigned-bitfields' is ignored: LLVM keeps plain bit-fields signed, and "
       "this translation unit has none of a signed type");
  return 0;
}

// What a compile of input is called in the message about a signal that ended it.
std::string compiling_text(const std::string& input) {
  return "compiling " + (input == "-" ? std::string("{standard input}") : "'" + input + "'");
}

int front1_main(const std::vector<std::string>& args, const char* argv0, bool cplusplus) {
  front1_request r = parse_front1_arguments(args, cplusplus);
  // The compiler proper writes to a pipe of front1's; colour is for a terminal of the user's.
  if (r.colour == front1_request::colour_choice::AUTO)
    r.colour = isatty(STDERR_FILENO) ? front1_request::colour_choice::ALWAYS
                                     : front1_request::colour_choice::NEVER;
  if (!report_problems(r.warnings, r.errors))
    return 1;
  // The compiler proper runs inside front1 (in a forked copy where its output is captured).
  const std::string clang = "clang";
  provide_in_process(clang, compiler_proper_main);
  if (r.print_version)
    fputs(version_text(clang).c_str(), stderr);
  if (r.help || r.target_help) {
    if (r.help)
      fputs(help_text().c_str(), stdout);
    if (r.target_help)
      fputs((target_help_text() + device_list_text(read_device_entries(
                                      locate_installation(argv0).compiler_dir + "/device-table")))
                .c_str(),
            stdout);
    // The next command of the spec reads the output; an empty assembler file is a valid one.
    return r.output.empty() || r.output == "-" || write_output(r.output, "") ? 0 : 1;
  }
  if (r.inputs.empty()) {
    error("no input file");
    return 1;
  }
  bool combined = r.inputs.size() > 1;
  if (combined &&
      (r.preprocess_only || r.syntax_only || r.deps_instead_of_output || r.deps_with_output)) {
    error("several inputs in one run (-combine) can only be compiled, not preprocessed, "
          "checked or scanned for dependencies; give them one by one");
    return 1;
  }
  std::string llvm_link;
  if (combined) {
    llvm_link = find_tool(TERN_LLVM_LINK_PATH, {"llvm-link-19"});
    if (llvm_link.empty()) {
      error("cannot find llvm-link, which joins several inputs into one program (install the "
            "llvm package)");
      return 1;
    }
    for (const std::string& input : r.inputs)
      if (input == "-") {
        error("standard input cannot be combined with other inputs");
        return 1;
      }
  }

  installation inst = locate_installation(argv0);
  device_choice device = choose_device(
      r.device, read_device_entries(inst.compiler_dir + "/device-table"),
      !r.preprocess_only && !r.syntax_only && r.language != source_language::ASSEMBLER_WITH_CPP);
  const family_traits* traits = device.traits;
  if (!traits) {
    error(device.error);
    return 1;
  }
  compile_environment env;
  env.clang = clang;
  env.device_defines = device.defines;
  env.target_features = device.target_features;
  if (is_directory(inst.compiler_dir + "/include"))
    env.include_dirs.push_back(inst.compiler_dir + "/include");
  env.include_dirs.push_back(inst.tool_dir + "/include");

  const std::string& input = r.inputs.front();
  std::string output = r.output;
  // Assembly that only the assembler reads is written without comments: a third less text to
  // print and to parse again, and the same object.
  r.terse_assembly = !r.preprocess_only && is_temporary_assembly_name(output);
  if (output.empty())
    output = r.preprocess_only ? "-"
                               : default_dependency_target(input).substr(
                                     0, default_dependency_target(input).size() - 2) +
                                     ".s";

  // Standard input can be read once only; keep it when two runs need it.
  child_io io;
  std::string stdin_copy;
  bool check_bitfields = r.unsigned_bitfields && !r.preprocess_only &&
                         r.language != source_language::ASSEMBLER_WITH_CPP;
  if (check_bitfields && input == "-") {
    stdin_copy.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    io.stdin_text = &stdin_copy;
  }
  if (check_bitfields)
    for (const std::string& each : r.inputs)
      if (int rc = check_unsigned_bitfields(r, env, each, io); rc != 0)
        return rc;
  auto compile = [&](const std::string& out, const child_io& out_io) {
    if (combined)
      return compile_combined(r, env, llvm_link, out, out_io);
    return run_tool(frontend_command(r, env, input, out), out_io, compiling_text(input)) == 0 ? 0
                                                                                              : 1;
  };
  // Devices without JMP get the compiler proper's assembly through front1, which mends it.
  bool mend = !traits->jmp_call && !r.preprocess_only && !r.syntax_only;
  if (!mend)
    return compile(output, io);
  std::string assembly;
  io.stdout_text = &assembly;
  if (compile("-", io) != 0)
    return 1;
  bool changed = false;
  std::string mended = use_relative_block_jumps(assembly, changed);
  return write_output(output, mended) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  install_llvm_out_of_memory_report();
  // Installed a second time as front1plus (a link to the same program), it compiles C++; as
  // gather2, it is the link step of "-flto" links.
  const char* slash = strrchr(argv[0], '/');
  const char* name = slash ? slash + 1 : argv[0];
  handle_stop_signals();
  std::vector<std::string> args(argv + 1, argv + argc);
  report_oversized_writes();
  if (strcmp(name, "gather2") == 0) {
    set_program_name("gather2");
    return tern::gather2::gather2_main(args, argv[0]);
  }
  bool cplusplus = strcmp(name, "front1plus") == 0;
  set_program_name(cplusplus ? "front1plus" : "front1");
  return front1_main(args, argv[0], cplusplus);
}
