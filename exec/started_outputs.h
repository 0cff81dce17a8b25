// The output files of the commands that are running, so that a run ended by a signal (the
// driver's, or one that killed a component) leaves no partly written output behind.
#pragma once
#include <sys/types.h>

#include <array>
#include <atomic>
#include <ctime>

#include "exec/output_guard.h"

namespace tern {

inline constexpr int max_tracked_outputs = 64;

/// The file after a running command's "-o", and what that name was before the command began.
struct started_output {
  std::atomic<const char*> name{nullptr};  // null: slot unused
  bool existed = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{}, ctime{};
};

using started_outputs = std::array<started_output, max_tracked_outputs>;

/// Notes the output of the command argv (null-ended) in outputs[slot] before the command
/// starts: its name after "-o" (none for "-") and the file's state at that moment.
void note_started_output(started_outputs& outputs, int slot, const char* const* argv);
/// Removes each noted output that the commands have created or changed since they started,
/// when it is a regular file and none of inputs; the slots are emptied. Safe in the interrupt
/// handler (it only calls lstat, stat and unlink).
void remove_started_outputs(started_outputs& outputs, const input_identities& inputs);
/// Empties the slots without touching any file (the commands have ended normally).
void forget_started_outputs(started_outputs& outputs);

}  // namespace tern
