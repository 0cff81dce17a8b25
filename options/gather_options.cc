#include "options/gather_options.h"

#include <cstdlib>

// Not built yet.
namespace tern {

const char* gather_tern_options_text(driver_context& ctx) { abort(); }
void set_gather_tern_options(driver_context& ctx) { abort(); }

}  // namespace tern
