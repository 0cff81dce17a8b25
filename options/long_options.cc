#include "options/long_options.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void map_long_options(driver_context& ctx, int* argc, char*** argv) { abort(); }

}  // namespace tern

namespace tern {
const option_map option_map_table[n_option_map] = {};
}  // namespace tern
