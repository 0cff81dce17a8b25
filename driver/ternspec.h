// Language hooks of the C driver: the points where a driver for another
// language would adjust the command line, the link, or add spec functions.
#pragma once

namespace tern {

struct driver_context;
struct spec_function;

/// May change the argument count, vector and the number of added libraries.
void lang_specific_driver(driver_context& ctx, int* argc, char*** argv, int* added_libraries);
/// Runs before the link; nonzero means failure.
int lang_specific_pre_link(driver_context& ctx);
/// Extra lines added to outfiles (none).
inline constexpr int lang_specific_extra_outfiles = 0;
/// Spec functions of the language, ended by a record with a null name.
extern const spec_function lang_specific_spec_functions[1];

}  // namespace tern
