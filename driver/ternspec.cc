/*
 * Supplies the C driver's language hooks, which change nothing, report success and add no spec
 * functions.
 */
#include "driver/ternspec.h"

#include "spec/spec_functions.h"

namespace tern {

void lang_specific_driver(driver_context&, int*, char***, int*) {}

int lang_specific_pre_link(driver_context&) { return 0; }

const spec_function lang_specific_spec_functions[1] = {{nullptr, nullptr}};

}  // namespace tern
