// The messages a component writes about its own problems: "PROGRAM: warning: TEXT" and
// "PROGRAM: error: TEXT" on standard error.
#pragma once

#include <string>
#include <vector>

namespace tern::components {

/// Sets the program name that begins every message.
void set_program_name(const char* name);

/// Writes a warning line.
void warn(const std::string& text);

/// Writes an error line.
void error(const std::string& text);

/// Writes the warnings, then the errors; returns false when there are errors.
bool report_problems(const std::vector<std::string>& warnings,
                     const std::vector<std::string>& errors);

}  // namespace tern::components
