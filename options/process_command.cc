#include "options/process_command.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void process_command(driver_context& ctx, int argc, char** argv) { abort(); }
int letter_option_arity(char c) { abort(); }
int word_option_arity(const char* text) { abort(); }
int switch_arity(const char* p) { abort(); }

}  // namespace tern
