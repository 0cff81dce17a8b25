#include "driver/run.h"

#include <cstdlib>

// Not built yet.
namespace tern {

int driver_main(driver_context& ctx, int argc, char** argv) { abort(); }
void validate_spec_switches(driver_context& ctx) { abort(); }

}  // namespace tern
