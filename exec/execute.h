// Command execution: runs the commands in the argument buffer as one pipeline.
#pragma once
#include <array>
#include <atomic>
#include <vector>

#include "exec/output_guard.h"
#include "exec/started_outputs.h"

namespace tern {

struct diagnostics_state;
struct host_values;
struct option_state;
struct path_state;
struct tempfile_state;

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

/// The parts of the driver that running commands reads and changes.
struct exec_env {
  exec_state& exec;          // the running children, their outputs, the input files
  diagnostics_state& diag;   // messages, the execution count, the greatest exit status
  tempfile_state& temps;     // a linker response file; the failure queue after a crash
  path_state& paths;         // where the programs are found
  const option_state& opts;  // -v, -###, --help, -time
  const host_values& host;   // the longest word a program is given
};

/// Runs argbuf[0 .. argbuf_index-1], commands joined by "|" words, as one pipeline (the "|"
/// words and argbuf[argbuf_index] become null); 0 when every command exited with 0, -1 when one
/// failed. Every other failure ends the driver, and so does a call made while the arguments of
/// a spec function are evaluated (in_spec_function).
int execute(const exec_env& env, std::vector<const char*>& argbuf, int argbuf_index,
            int in_spec_function);
/// Sends sig (SIGTERM for SIGQUIT) to the children of the running pipeline and the programs
/// they started, gives them stop_grace_milliseconds to end, then kills whatever of them is
/// left and waits for the children, so that none writes a file after the driver has deleted
/// it. Safe in the interrupt handler.
void stop_running_children(exec_state& exec, int sig);

}  // namespace tern
