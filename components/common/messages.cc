/*
 * Prefixes warnings and errors with a shared program name and writes them to standard error.
 */
#include "components/common/messages.h"

#include <cstdio>

namespace tern::components {

namespace {
const char* program_name = "component";
}

// Keeps the pointer, not a copy, so the string must outlive every later message.
void set_program_name(const char* name) { program_name = name; }

void warn(const std::string& text) {
  fprintf(stderr, "%s: warning: %s\n", program_name, text.c_str());
}

void error(const std::string& text) {
  fprintf(stderr, "%s: error: %s\n", program_name, text.c_str());
}

bool report_problems(const std::vector<std::string>& warnings,
                     const std::vector<std::string>& errors) {
  for (const std::string& w : warnings)
    warn(w);
  for (const std::string& e : errors)
    error(e);
  return errors.empty();
}

}  // namespace tern::components
