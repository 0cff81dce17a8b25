// The words gather2 receives: its own leading options, then the linker's command line, which
// it reads for the inputs and the names the link itself defines or asks for.
#pragma once

#include <string>
#include <vector>

namespace tern::gather2 {

/// A linker command line as gather2 understands it.
struct link_line {
  std::string optimisation = "2";  ///< the level of the leading "-O" ("0" "1" "2" "3" "s" "z" "g")
  std::string device;              ///< the leading "-mmcu=", "" when none was given
  std::vector<std::string> words;  ///< the linker's words, as they are to be passed on
  std::vector<size_t> files;       ///< indices in `words` of the files named on the line
  std::vector<std::string> library_dirs;  ///< "-L" directories, in order
  std::vector<std::string> libraries;     ///< "-l" names, in order ("c", or ":file.a")
  /// Symbols the line itself names: "-u", "-e", "--require-defined", the names in a
  /// "--defsym" expression, and "--wrap" names with their "__wrap_"/"__real_" partners.
  std::vector<std::string> named_symbols;
  /// Symbols the line defines ("--defsym" targets): whatever a module does with them, the
  /// linker decides their final meaning.
  std::vector<std::string> redefined_symbols;
  /// The "--wrap" names: references to them go to "__wrap_NAME", and "__real_NAME" to them.
  std::vector<std::string> wrapped_symbols;
  /// The linker scripts the options name ("-T", "--script", "-dT", "--default-script").
  std::vector<std::string> scripts;
  std::string output;             ///< the "-o" file, "" when the line names none
  std::string map;                ///< the "-Map" file, "" when the line names none
  bool relocatable = false;       ///< "-r": the output is an object for another link
  bool in_response_file = false;  ///< the words came in a response file ("@FILE")
};

/// Replaces each "@FILE" word of `args` whose file exists by the words in it, as the linker
/// reads a response file ("@" words inside are expanded likewise), and sets `expanded` when it
/// did. Returns false after a message when a file cannot be read or includes itself.
bool expand_response_files(std::vector<std::string>& args, bool& expanded);

/// A response file's text that the linker reads back as exactly `words`.
std::string response_file_text(const std::vector<std::string>& words);

/// Reads gather2's arguments: leading "-O*", "-flto*" and "-mmcu=" words are its own, the rest
/// is the linker's. Never fails; words it does not know are passed on untouched.
link_line read_link_line(const std::vector<std::string>& args);

/// Returns the path of each "-l" library of `line` that exists as a static library in its
/// "-L" directories ("libNAME.a", or the file itself for ":FILE"), in order; libraries not
/// found are left out (the linker reports them).
std::vector<std::string> find_libraries(const link_line& line);

/// Returns `line`'s words with the files at the indices in `replaced` taken out and
/// `object` put where the first of them stood.
std::vector<std::string> replace_files(const link_line& line, const std::vector<size_t>& replaced,
                                       const std::string& object);

}  // namespace tern::gather2
