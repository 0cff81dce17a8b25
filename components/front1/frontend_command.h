// The command lines front1 runs: LLVM's compiler proper (clang in its frontend mode) for AVR.
#pragma once

#include <string>
#include <vector>

#include "components/front1/arguments.h"

namespace tern::front1 {

/// The clang flag that runs its compiler proper directly.
inline constexpr const char* clang_frontend_flag = "-cc"
                                                   "1";

/// Where the compiler proper finds what an installation provides.
struct compile_environment {
  std::string clang;                         ///< path of the clang program
  std::vector<std::string> include_dirs;     ///< system include directories, in search order
  std::vector<std::string> device_defines;   ///< "-D" options for the device
  std::vector<std::string> target_features;  ///< code generator features ("+name", "-name")
};

/// Returns `target` written so that make reads it as that name in a rule: "$" doubled, and
/// blanks and "#" escaped with a backslash (with the backslashes before a blank doubled).
std::string make_quoted_target(const std::string& target);

/// Returns the target name that dependency rules get when no "-MT" or "-MQ" is given:
/// the input's base name with its suffix replaced by ".o".
std::string default_dependency_target(const std::string& input);

/// Returns the argument vector that makes the compiler proper do what `r` asks for `input`,
/// writing to `output` ("-" for standard output).
std::vector<std::string> frontend_command(const front1_request& r, const compile_environment& env,
                                          const std::string& input, const std::string& output);

/// Returns the argument vector that compiles `input` into LLVM bitcode in `output` (the first
/// step of compiling several inputs as one program).
std::vector<std::string> frontend_bitcode_command(const front1_request& r,
                                                  const compile_environment& env,
                                                  const std::string& input,
                                                  const std::string& output);

/// Returns the argument vector that compiles the linked bitcode `module` into assembly.
std::vector<std::string> frontend_module_command(const front1_request& r,
                                                 const compile_environment& env,
                                                 const std::string& module,
                                                 const std::string& output);

/// Returns the argument vector of a syntax-only run that prints the declarations of `input`
/// (used to look for bit-fields).
std::vector<std::string> frontend_declaration_dump_command(const front1_request& r,
                                                           const compile_environment& env,
                                                           const std::string& input);

}  // namespace tern::front1
