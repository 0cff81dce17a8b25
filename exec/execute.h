// Command execution: runs the commands in the argument buffer as one pipeline.
#pragma once

namespace tern {

struct driver_context;

/// Runs argbuf[0 .. argbuf_index-1]; 0 when every command exited with 0, -1
/// when one failed. Every other failure ends the driver.
int execute(driver_context& ctx);

}  // namespace tern
