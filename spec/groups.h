// Conditional groups %{...}: switch tests, suffix tests, alternatives,
// n-way choices, switch passing, and the cancellation of opposite switches.
#pragma once

namespace tern {

struct driver_context;

/// Evaluates the group whose text starts at p (just after "{"). Returns the
/// position after its closing "}", or null when a body's evaluation failed.
const char* handle_braces(driver_context& ctx, const char* p);
/// Nonzero if switch switchnum counts as present; prefix_length is the
/// length of a starred atom, or -1 for an exact one. Decides liveness once.
int check_live_switch(driver_context& ctx, int switchnum, int prefix_length);
/// Writes the switch (unless omit_first_word) and its separate arguments.
void give_switch(driver_context& ctx, int switchnum, int omit_first_word);
/// Marks the switches a group names as validated; start is just after the
/// "{" or "<". Returns where the scan continues.
const char* validate_switches(driver_context& ctx, const char* start);

}  // namespace tern
