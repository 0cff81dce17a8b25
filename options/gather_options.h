// GATHER_TERN_OPTIONS: the switch list exported to every child program, each
// switch and each of its arguments as one single-quoted word.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tern {

struct option_context;

/// How many switch records a text holds, of how many that are not suppressed.
struct gather_counts {
  int exported = 0;
  int switches = 0;
};

/// A new text "GATHER_TERN_OPTIONS=..." for the current switch records, built
/// in ctx.gather_obstack; suppressed switches are left out. A text that would
/// be longer than limit bytes with its terminating null ends after the last
/// whole switch (with its arguments) that keeps it within the limit; counts,
/// when given, says how many were written.
const char* gather_tern_options_text(option_context& ctx, size_t limit = SIZE_MAX,
                                     gather_counts* counts = nullptr);
/// Puts that text into the driver's environment, which copies it, cut to what
/// the host can give a child program; a cut list is reported once, as a warning.
void set_gather_tern_options(option_context& ctx);

}  // namespace tern
