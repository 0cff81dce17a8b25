// Command execution: runs the commands in the argument buffer as one pipeline.
#pragma once
#include <array>
#include <atomic>

#include "exec/output_guard.h"
#include "exec/started_outputs.h"

namespace tern {

struct driver_context;

inline constexpr int max_tracked_children = 64;

/// The children of the pipeline that is running and their outputs, for the interrupt handler
/// (0: none), and the input files that no command may overwrite.
struct exec_state {
  std::array<std::atomic<long>, max_tracked_children> running{};
  // Whether each running child leads a process group of its own.
  std::array<std::atomic<bool>, max_tracked_children> leads_group{};
  started_outputs outputs;
  input_identities inputs;
};

/// How long the children have to end after the stop signal before they are killed.
inline constexpr int stop_grace_milliseconds = 2000;

/// Runs argbuf[0 .. argbuf_index-1]; 0 when every command exited with 0, -1
/// when one failed. Every other failure ends the driver.
int execute(driver_context& ctx);
/// Sends sig (SIGTERM for SIGQUIT) to the children of the running pipeline and the programs
/// they started, gives them stop_grace_milliseconds to end, then kills whatever of them is
/// left and waits for the children, so that none writes a file after the driver has deleted
/// it. Safe in the interrupt handler.
void stop_running_children(exec_state& exec, int sig);

}  // namespace tern
