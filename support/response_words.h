// The words of a response file ("@FILE" on a command line), as the driver and the linker read
// them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tern {

/// The words of a response file's text: blanks (space, tab, newline, carriage return, form
/// feed, vertical tab) separate words; single or double quotes group blanks into a word (and
/// '' or "" is an empty word); a backslash takes the next character as it is, inside quotes
/// too; an unfinished quote or a final backslash ends at the end of the text.
std::vector<std::string> split_response_file(std::string_view text);

/// Appends `word` to a response file's text so that split_response_file reads it back as
/// exactly that word: in single quotes, its apostrophes and backslashes escaped, then a newline.
void append_response_word(std::string& text, std::string_view word);

}  // namespace tern
