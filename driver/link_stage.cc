#include "driver/link_stage.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void link_stage(driver_context& ctx) { abort(); }

}  // namespace tern
