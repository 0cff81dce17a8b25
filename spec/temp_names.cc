#include "spec/temp_names.h"

#include <cstdlib>

// Not built yet.
namespace tern {

const char* do_temp_name_escape(driver_context& ctx, const char* spec, char c, const char* p) { abort(); }

}  // namespace tern
