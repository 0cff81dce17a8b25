// Linker command lines longer than the host passes to a program are handed to the linker in a
// response file, which it reads ("@FILE": words separated by blanks, quotes and backslashes as
// the driver itself reads them).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tern {

struct diagnostics_state;
struct host_values;
struct tempfile_state;

/// The bytes the host counts against its limit for these arguments and this environment
/// (null-terminated vectors): each string with its null, and one pointer for each string and
/// for each terminating null.
size_t argument_space(const char* const* argv, const char* const* envp);

/// A response file's text that reads back as exactly these words (null-terminated): each
/// word in single quotes, with its apostrophes and backslashes escaped, one word a line.
std::string response_file_text(const char* const* words);

/// For the linker's argument vector argv (null-terminated): when it and the environment are
/// too long for the host, or one word is longer than h takes, writes argv[1] onwards to a new
/// temporary response file of temps (deleted at the end of the run) and fills short_argv with
/// argv[0], "@FILE" and a null; returns whether it did. Ends the run through diag when the file
/// cannot be written.
bool use_linker_response_file(tempfile_state& temps, const host_values& h, diagnostics_state& diag,
                              const char* const* argv, std::vector<const char*>& short_argv);

}  // namespace tern
