/*
 * Folds the command line into a few flags in one left-to-right pass, reduces them to a level, and
 * turns that level into the diagnostic ID held in a clang global.
 */
#include "components/llvm/address_space_warning.h"

#include <string_view>

namespace clang {
/// The diagnostic our fixed front end reports for the conversion (0: none).
extern unsigned TernAddrSpaceConvertDiagID;
}  // namespace clang

namespace tern::components {

address_space_warning take_address_space_switches(std::vector<const char*>& args) {
  bool on = false, error = false, never_error = false, all_errors = false, silent = false;
  std::vector<const char*> kept;
  for (const char* arg : args) {
    std::string_view a(arg);
    if (a == "-Waddr-space-convert") {
      on = true;
    } else if (a == "-Wno-addr-space-convert") {
      on = false;
    } else if (a == "-Werror=addr-space-convert") {
      // This form also switches the warning on. A later -Wno-addr-space-convert clears only `on`,
      // so a further -Waddr-space-convert brings back ERROR, not WARNING.
      on = error = true;
      never_error = false;
    } else if (a == "-Wno-error=addr-space-convert") {
      error = false;
      // Kept apart from `error` so that it outweighs a plain -Werror on either side of it.
      never_error = true;
    } else {
      if (a == "-Werror")
        all_errors = true;
      else if (a == "-Wno-error")
        all_errors = false;
      else if (a == "-w")
        silent = true;
      kept.push_back(arg);
      continue;
    }
  }
  // Done before the early return, so the warning's own switches are removed even when the result
  // is OFF.
  args = kept;
  if (!on || silent)
    return address_space_warning::OFF;
  // The specific switch beats the general one: -Werror=addr-space-convert followed by -Wno-error
  // clears only `all_errors` and still gives ERROR.
  return error || (all_errors && !never_error) ? address_space_warning::ERROR
                                               : address_space_warning::WARNING;
}

void register_address_space_warning(clang::DiagnosticsEngine& diags, address_space_warning level) {
  if (level == address_space_warning::OFF) {
    // The global outlives this call, so an ID from an earlier registration must be cleared.
    clang::TernAddrSpaceConvertDiagID = 0;
    return;
  }
  // (Custom diagnostics have no group: the switch's name is part of the text.)
  clang::TernAddrSpaceConvertDiagID =
      level == address_space_warning::ERROR
          ? diags.getCustomDiagID(clang::DiagnosticsEngine::Error,
                                  "conversion from %0 to %1 makes a plain pointer of a pointer "
                                  "into flash [-Werror,-Waddr-space-convert]")
          : diags.getCustomDiagID(clang::DiagnosticsEngine::Warning,
                                  "conversion from %0 to %1 makes a plain pointer of a pointer "
                                  "into flash [-Waddr-space-convert]");
}

}  // namespace tern::components
