// The words of a response file ("@FILE" on a command line), as the driver and the linker read
// them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tern {

/// The most a response file may hold: far more than any host passes to a program on its
/// command line, so a larger file (or one without end, like a device) is not a command line.
inline constexpr size_t max_response_file_bytes = size_t{64} << 20;

/// Reads the response file open as `fd` into text, at most max_response_file_bytes; returns
/// "" on success, else why the file cannot be one ("not a regular file", a size, the host's
/// reason for a failed read).
std::string read_response_file(int fd, std::string& text);

/// The words of a response file's text: blanks (space, tab, newline, carriage return, form
/// feed, vertical tab) separate words; single or double quotes group blanks into a word (and
/// '' or "" is an empty word); a backslash takes the next character as it is, inside quotes
/// too; an unfinished quote or a final backslash ends at the end of the text.
std::vector<std::string> split_response_file(std::string_view text);

/// Appends `word` to a response file's text so that split_response_file reads it back as
/// exactly that word: in single quotes, its apostrophes and backslashes escaped, then a newline.
void append_response_word(std::string& text, std::string_view word);

}  // namespace tern
