// The link stage: runs the link command spec once over all object files
// and linker inputs, or reports the linker inputs left unused.
#pragma once

namespace tern {

struct driver_context;

/// Runs the link stage (after the compile pass).
void link_stage(driver_context& ctx);

}  // namespace tern
