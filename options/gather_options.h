// GATHER_TERN_OPTIONS: the switch list exported to every child program, each
// switch and each of its arguments as one single-quoted word.
#pragma once

namespace tern {

struct driver_context;

/// A new text "GATHER_TERN_OPTIONS=..." for the current switch records, built
/// in ctx.gather_obstack; suppressed switches are left out.
const char* gather_tern_options_text(driver_context& ctx);
/// Puts that text into the driver's environment, which copies it.
void set_gather_tern_options(driver_context& ctx);

}  // namespace tern
