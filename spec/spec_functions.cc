#include "spec/spec_functions.h"

#include <cstdlib>

// Not built yet.
namespace tern {

const char* handle_spec_function(driver_context& ctx, const char* p) { abort(); }
const char* if_exists_spec_function(driver_context& ctx, int argc, const char** argv) { abort(); }
const char* if_exists_else_spec_function(driver_context& ctx, int argc, const char** argv) { abort(); }
const char* replace_outfile_spec_function(driver_context& ctx, int argc, const char** argv) { abort(); }
const char* version_compare_spec_function(driver_context& ctx, int argc, const char** argv) { abort(); }
int compare_version_strings(driver_context& ctx, const char* v1, const char* v2) { abort(); }
bool is_version_number(const char* text) { abort(); }

}  // namespace tern
