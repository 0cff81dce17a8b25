// The command line of the assembler `as`, as the driver's specs build it, read into one request.
#pragma once

#include <string>
#include <vector>

namespace tern::as {

/// Everything one run of the assembler was asked to do.
struct as_request {
  std::vector<std::string> inputs;  ///< source files, "-" for standard input; none: standard input
  std::string output = "a.out";     ///< "-o": the object file, "-" for standard output
  std::string device = "avr2";      ///< from the last "-mmcu="
  bool debug = false;               ///< "-g", "--gdwarf2": line information for the source
  bool listing = false;             ///< some "-a" option was given
  std::string listing_kinds;        ///< the letters after "-a" ("hls" when none were given)
  std::string listing_file;         ///< "-a...=FILE": where the listing goes ("" = stdout)
  bool print_version = false;       ///< "--version" or "-v"
  bool help = false;                ///< "--help"
  std::vector<std::string> mc_options;  ///< options given to LLVM's assembler as they are
  std::vector<std::string> warnings;    ///< one text per dropped option
  std::vector<std::string> errors;      ///< one text per refused or malformed option
};

/// Reads the assembler's arguments (without argument 0). Never fails: problems are collected
/// in `errors`, dropped options in `warnings`.
as_request parse_as_arguments(const std::vector<std::string>& args);

}  // namespace tern::as
