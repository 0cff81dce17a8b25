// GATHER_TERN_OPTIONS: the switch list exported to every child program.
#pragma once

namespace tern {

struct driver_context;

/// The text "GATHER_TERN_OPTIONS=..." for the current switch records.
const char* gather_tern_options_text(driver_context& ctx);
/// Puts that text into the driver's environment.
void set_gather_tern_options(driver_context& ctx);

}  // namespace tern
