// The warning -Waddr-space-convert: C converts a pointer into flash (__flash) to a plain pointer
// implicitly, and says so only when the user asks. clang has no such warning; the conversion and
// the report are our fix to its front end (components/frontend), which reports the diagnostic
// registered here.
#pragma once

#include <clang/Basic/Diagnostic.h>

#include <vector>

namespace tern::components {

/// What the switches ask of the warning.
enum class address_space_warning { OFF, WARNING, ERROR };

/// Takes the switches of the warning out of the compiler proper's arguments (clang would call
/// them unknown) and returns what they ask for, with -Werror and -w, which stay, applied.
address_space_warning take_address_space_switches(std::vector<const char*>& args);

/// Registers the warning with the compiler's diagnostics at the level asked for.
void register_address_space_warning(clang::DiagnosticsEngine& diags, address_space_warning level);

}  // namespace tern::components
