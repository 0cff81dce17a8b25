#include "components/front1/frontend_command.h"

namespace tern::front1 {

namespace {

const char* language_name(source_language lang) {
  switch (lang) {
  case source_language::C:
    return "c";
  case source_language::PREPROCESSED_C:
    return "cpp-output";
  case source_language::ASSEMBLER_WITH_CPP:
    return "assembler-with-cpp";
  case source_language::CXX:
    return "c++";
  case source_language::PREPROCESSED_CXX:
    return "c++-cpp-output";
  }
  return "c";
}

// Everything but the action, the input and the output.
std::vector<std::string> common_part(const front1_request& r, const compile_environment& env) {
  std::vector<std::string> cmd = {env.clang, clang_frontend_flag, "-triple",
                                  "avr",     "-target-cpu",       r.device};
  // The compiler proper runs once and exits: what it built is not freed one piece at a time,
  // the syntax tree goes before code generation starts, and the IR keeps no names for its
  // temporary values (the code is the same without them).
  for (const char* flag : {"-disable-free", "-clear-ast-before-backend", "-discard-value-names"})
    cmd.push_back(flag);
  // An AVR image is linked statically at fixed addresses. The compiler proper's own default is
  // position-independent code, for which LLVM gives every function a local alias ("main$local")
  // that serves nothing here and that the linker's messages would name instead of the function.
  cmd.insert(cmd.end(), {"-mrelocation-model", "static"});
  for (const std::string& f : env.target_features) {
    cmd.push_back("-target-feature");
    cmd.push_back(f);
  }
  // The host's own headers must never be seen; the C library's are named below.
  cmd.push_back("-nostdsysteminc");
  // The predefined macros of the compiler version this installation reports.
  cmd.push_back("-fgnuc-version=4.1.2");
  bool cplusplus = is_cplusplus(r.language);
  // The default dialect: C99 with the usual extensions, and the inline semantics of the compiler
  // version this installation reports; for C++, the compiler proper's own default, C++17 with
  // the usual extensions.
  if (!r.have_std && !cplusplus && r.language != source_language::ASSEMBLER_WITH_CPP) {
    cmd.push_back("-std=gnu99");
    cmd.push_back("-fgnu89-inline");
  }
  // C++ as firmware has it: no exceptions (the compiler proper's default), no type information
  // and no guards around local statics unless asked for; destructors of static objects are
  // registered with the C library's atexit, which exit runs.
  if (cplusplus) {
    if (!r.cxx.rtti)
      cmd.push_back("-fno-rtti");
    if (!r.cxx.threadsafe_statics)
      cmd.push_back("-fno-threadsafe-statics");
    cmd.push_back("-fno-use-cxa-atexit");
    // A class without virtual bases has one body for its complete and base-object constructor
    // (and destructor); the other name is an alias of it, not a copy.
    cmd.push_back("-mconstructor-aliases");
  }
  // A loop that never ends is how firmware halts or waits for an interrupt; C++'s rule would
  // let the optimiser assume that every loop ends and delete such a loop (C keeps a loop whose
  // condition is a constant), so C++ keeps them unless -ffinite-loops asks for that rule.
  if (r.finite_loops == true)
    cmd.push_back("-ffinite-loops");
  else if (r.finite_loops == false || cplusplus)
    cmd.push_back("-fno-finite-loops");
  // Older C relies on implicit declarations and int/pointer conversions; they stay warnings
  // (a user's -Werror still makes them errors).
  if (r.language != source_language::ASSEMBLER_WITH_CPP && !cplusplus)
    for (const char* w : {"-Wno-error=implicit-function-declaration", "-Wno-error=int-conversion",
                          "-Wno-error=implicit-int", "-Wno-error=incompatible-pointer-types",
                          "-Wno-error=return-type"})
      cmd.push_back(w);
  // The linker scripts collect constructors from .ctors and .dtors only.
  cmd.push_back("-fno-use-init-array");
  // Tentative definitions in several files share one object, as C programs for this
  // compiler expect.
  if (!cplusplus)
    cmd.push_back("-fcommon");
  if (r.language != source_language::PREPROCESSED_C &&
      r.language != source_language::PREPROCESSED_CXX) {
    for (const std::string& d : env.device_defines)
      cmd.push_back(d);
    // Since C++11 <stdint.h> defines its limit macros (SIZE_MAX...) in C++ as in C; the C
    // library's header still waits to be asked.
    if (cplusplus)
      cmd.push_back("-D__STDC_LIMIT_MACROS");
    // The C library's headers call the delay built-in only when told it exists (front1 gives
    // it, see components/llvm/delay_cycles.h).
    cmd.push_back("-D__HAS_DELAY_CYCLES=1");
    // A hint for link-time optimisers that LLVM does not know; "used" keeps its effect here.
    cmd.push_back("-Dexternally_visible=__used__");
    // LLVM's AVR target has no 24-bit pointers; say so where __memx is used, and what serves.
    cmd.push_back(
        "-D__memx=_Pragma(\"GCC error \\\"the __memx address space (24-bit pointers to flash "
        "and RAM) is not supported: use __flash, or PROGMEM data read with pgm_read_*_far() "
        "from a uint32_t flash address\\\"\")");
    if (!r.nostdinc)
      for (const std::string& d : env.include_dirs) {
        cmd.push_back("-internal-isystem");
        cmd.push_back(d);
      }
  }
  if (r.nostdinc)
    cmd.push_back("-nobuiltininc");
  if (r.verbose)
    cmd.push_back("-v");
  if (r.colour == front1_request::colour_choice::ALWAYS)
    cmd.push_back("-fcolor-diagnostics");
  cmd.insert(cmd.end(), r.frontend_options.begin(), r.frontend_options.end());
  return cmd;
}

void add_dependency_options(const front1_request& r, const std::string& input,
                            const std::string& output, std::vector<std::string>& cmd) {
  std::string file = r.deps_file;
  if (file.empty())
    file = r.deps_instead_of_output && !output.empty() ? output : "-";
  cmd.push_back("-dependency-file");
  cmd.push_back(file);
  // The compiler proper takes targets as they are to be written ("-MT"); "-MQ" targets and the
  // default one are quoted here.
  if (r.deps_targets.empty()) {
    cmd.push_back("-MT");
    cmd.push_back(make_quoted_target(default_dependency_target(input)));
  }
  for (const auto& [target, quoted] : r.deps_targets) {
    cmd.push_back("-MT");
    cmd.push_back(quoted ? make_quoted_target(target) : target);
  }
  if (r.deps_system_headers)
    cmd.push_back("-sys-header-deps");
  if (r.deps_phony)
    cmd.push_back("-MP");
  if (r.deps_missing_ok)
    cmd.push_back("-MG");
}

// "-fstack-usage": the stack each function uses, written beside the object (AUXBASE.su), or
// beside the input's name in the working directory when the driver gave no -auxbase.
void add_stack_usage_file(const front1_request& r, const std::string& input,
                          std::vector<std::string>& cmd) {
  if (!r.stack_usage)
    return;
  std::string base = r.auxbase;
  if (base.empty()) {
    base = default_dependency_target(input == "-" ? std::string("stdin") : input);
    base.resize(base.size() - 2);
  }
  cmd.push_back("-stack-usage-file");
  cmd.push_back(base + ".su");
}

// "-flto": the compiler proper writes the module, after the part of the optimisation that
// precedes a link, into the assembly as the section .llvm.lto, which the linker leaves out of
// the image; the code beside it is what an ordinary compile gives. A link with "-flto" runs
// gather2, which optimises those modules as one program; any other link uses the code.
void add_link_time_ir(const front1_request& r, std::vector<std::string>& cmd) {
  if (r.link_time_optimisation)
    cmd.insert(cmd.end(), {"-flto=full", "-flto-unit", "-ffat-lto-objects"});
}

// The name the debug information gives the translation unit (its source file's name, as the
// user gave it); LLVM names it "<stdin>" otherwise.
void add_main_file_name(const std::string& input, std::vector<std::string>& cmd) {
  if (input == "-")
    return;
  size_t slash = input.rfind('/');
  cmd.push_back("-main-file-name");
  cmd.push_back(slash == std::string::npos ? input : input.substr(slash + 1));
}

}  // namespace

std::string make_quoted_target(const std::string& target) {
  std::string quoted;
  for (size_t i = 0; i < target.size(); ++i) {
    char c = target[i];
    if (c == ' ' || c == '\t') {
      // The backslashes before a blank are doubled, so that make does not read them as its
      // escape; then the blank itself is escaped.
      for (size_t j = i; j > 0 && target[j - 1] == '\\'; --j)
        quoted += '\\';
      quoted += '\\';
    } else if (c == '$') {
      quoted += '$';
    } else if (c == '#') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted;
}

std::string default_dependency_target(const std::string& input) {
  size_t slash = input.rfind('/');
  std::string base = slash == std::string::npos ? input : input.substr(slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0)
    base.erase(dot);
  return base + ".o";
}

std::vector<std::string> frontend_command(const front1_request& r, const compile_environment& env,
                                          const std::string& input, const std::string& output) {
  std::vector<std::string> cmd = common_part(r, env);
  bool deps = r.deps_instead_of_output || r.deps_with_output;
  if (deps)
    add_dependency_options(r, input, output, cmd);
  if (r.preprocess_only) {
    cmd.push_back("-E");
  } else if (r.syntax_only) {
    cmd.push_back("-fsyntax-only");
  } else {
    cmd.push_back("-S");
    add_stack_usage_file(r, input, cmd);
    add_link_time_ir(r, cmd);
    if (r.terse_assembly)
      cmd.push_back("-fno-verbose-asm");
  }
  add_main_file_name(input, cmd);
  cmd.push_back("-x");
  cmd.push_back(language_name(r.language));
  cmd.push_back(input);
  if (r.syntax_only && !r.preprocess_only)
    return cmd;
  cmd.push_back("-o");
  // With "-M" or "-MM" the rules are the output; the preprocessed text is not wanted.
  cmd.push_back(r.deps_instead_of_output ? "/dev/null" : output);
  return cmd;
}

std::vector<std::string> frontend_bitcode_command(const front1_request& r,
                                                  const compile_environment& env,
                                                  const std::string& input,
                                                  const std::string& output) {
  std::vector<std::string> cmd = common_part(r, env);
  add_main_file_name(input, cmd);
  for (const char* word : {"-emit-llvm-bc", "-x", language_name(r.language)})
    cmd.push_back(word);
  cmd.insert(cmd.end(), {input, "-o", output});
  return cmd;
}

std::vector<std::string> frontend_module_command(const front1_request& r,
                                                 const compile_environment& env,
                                                 const std::string& module,
                                                 const std::string& output) {
  std::vector<std::string> cmd = common_part(r, env);
  cmd.push_back("-S");
  add_link_time_ir(r, cmd);
  cmd.insert(cmd.end(), {"-x", "ir", module, "-o", output});
  return cmd;
}

std::vector<std::string> frontend_declaration_dump_command(const front1_request& r,
                                                           const compile_environment& env,
                                                           const std::string& input) {
  std::vector<std::string> cmd = common_part(r, env);
  cmd.push_back("-fsyntax-only");
  cmd.push_back("-ast-dump");
  cmd.push_back("-w");
  cmd.push_back("-x");
  cmd.push_back(language_name(r.language));
  cmd.push_back(input);
  return cmd;
}

}  // namespace tern::front1
