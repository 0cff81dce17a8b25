// The command line of front1, as the driver's specs build it, read into one request.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tern::front1 {

/// What kind of text the inputs hold.
enum class source_language { C, PREPROCESSED_C, ASSEMBLER_WITH_CPP, CXX, PREPROCESSED_CXX };

/// True for C++ source and preprocessed C++.
inline bool is_cplusplus(source_language lang) {
  return lang == source_language::CXX || lang == source_language::PREPROCESSED_CXX;
}

/// The C++ run-time features that firmware normally goes without; each can be asked for.
struct cplusplus_features {
  bool rtti = false;                ///< "-frtti": type information for typeid and dynamic_cast
  bool threadsafe_statics = false;  ///< "-fthreadsafe-statics": guarded local statics
};

/// Everything one run of front1 was asked to do.
struct front1_request {
  bool preprocess_only = false;  ///< "-E": write preprocessed text instead of assembly
  bool syntax_only = false;      ///< "-fsyntax-only"
  source_language language = source_language::C;
  std::vector<std::string> inputs;  ///< file names; "-" is standard input
  std::string output;               ///< "-o": "" when not given, "-" for standard output
  std::string device = "avr2";      ///< from the last "-mmcu="
  bool nostdinc = false;
  bool verbose = false;        ///< "-v": show the search lists
  bool print_version = false;  ///< "-version"
  bool help = false;           ///< "--help"
  bool target_help = false;    ///< "--target-help"
  bool unsigned_bitfields = false;
  /// "-fdiagnostics-color=WHEN", "-f[no-]color-diagnostics": whether the compiler proper's
  /// messages are coloured; front1 settles "auto" by whether standard error is a terminal.
  enum class colour_choice { AUTO, ALWAYS, NEVER } colour = colour_choice::AUTO;
  bool have_std = false;     ///< a "-std=" or "-ansi" was given
  std::string auxbase;       ///< "-auxbase" or "-auxbase-strip" less its suffix: where .su files go
  bool stack_usage = false;  ///< "-fstack-usage": write AUXBASE.su
  /// The output is the driver's temporary assembly, which only the assembler reads: it gets
  /// no comments (set by front1 from the output's name)
  bool terse_assembly = false;
  /// "-flto" (any form) less a later "-fno-lto": the object also carries the program's IR for
  /// optimisation at the link
  bool link_time_optimisation = false;
  /// The last "-ffinite-loops" (true) or "-fno-finite-loops" (false): whether a loop without
  /// side effects may be assumed to end; unset: never in C++, by the C rules in C
  std::optional<bool> finite_loops;
  std::string dumpbase;    ///< "-dumpbase": the input's name for messages and debug info
  cplusplus_features cxx;  ///< C++ only

  // Dependency output ("-M" family).
  bool deps_instead_of_output = false;  ///< "-M" or "-MM": rules replace the preprocessed text
  bool deps_with_output = false;        ///< "-MD" or "-MMD": rules beside the normal output
  bool deps_system_headers = true;      ///< false for "-MM" and "-MMD"
  std::string deps_file;                ///< "-MF", "-MD FILE", "-MMD FILE"
  std::vector<std::pair<std::string, bool>> deps_targets;  ///< "-MT" (false), "-MQ" (true)
  bool deps_phony = false;                                 ///< "-MP"
  bool deps_missing_ok = false;                            ///< "-MG"

  std::vector<std::string> frontend_options;  ///< translated options, in command-line order
  std::vector<std::string> warnings;          ///< one text per dropped option
  std::vector<std::string> errors;            ///< one text per refused or malformed option
};

/// Reads front1's arguments (without argument 0). Never fails: problems are collected in
/// `errors`, dropped options in `warnings` (each option text at most once). In C++ mode (the
/// program run as front1plus) the inputs are C++ unless "-x" says otherwise, "-fpreprocessed"
/// means preprocessed C++, and the C++ options are taken.
front1_request parse_front1_arguments(const std::vector<std::string>& args, bool cplusplus = false);

}  // namespace tern::front1
