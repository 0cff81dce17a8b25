#include "components/common/messages.h"

#include <cstdio>

namespace tern::components {

namespace {
const char* program_name = "component";
}

void set_program_name(const char* name) { program_name = name; }

void warn(const std::string& text) {
  fprintf(stderr, "%s: warning: %s\n", program_name, text.c_str());
}

void error(const std::string& text) {
  fprintf(stderr, "%s: error: %s\n", program_name, text.c_str());
}

}  // namespace tern::components
