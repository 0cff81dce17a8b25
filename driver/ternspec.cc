#include "driver/ternspec.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void lang_specific_driver(driver_context& ctx, int* argc, char*** argv, int* added_libraries) { abort(); }
int lang_specific_pre_link(driver_context& ctx) { abort(); }

}  // namespace tern

#include "spec/spec_functions.h"
namespace tern {
const spec_function lang_specific_spec_functions[1] = {{nullptr, nullptr}};
}  // namespace tern
