// The two lists of files to delete: always at the end of the run, and when
// the compilation of the current input fails.
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_set>

#include "exec/output_guard.h"
#include "support/obstack.h"

namespace tern {

struct diagnostics_state;

struct temp_file {
  const char* name;
  temp_file* next;
};

struct tempfile_state {
  tempfile_state();

  // The interrupt handler walks these lists at any moment: an entry is
  // complete before it is linked, and entries are never freed during a run.
  std::atomic<temp_file*> always_delete_queue{nullptr};
  std::atomic<temp_file*> failure_delete_queue{nullptr};
  std::deque<temp_file> entries;
  // The names on each queue, so that a name is queued once at a constant cost; the handler
  // never reads these.
  std::unordered_set<std::string_view> always_delete_names;
  std::unordered_set<std::string_view> failure_delete_names;
  const char* memoized_tmpdir = nullptr;
  // The access check of candidate temporary directories; null for the host's.
  int (*dir_access)(const char* path, int mode) = nullptr;
  uint64_t name_counter = 0;
  // The queued names, the temporary directory and files made, and the "@FILE" words of
  // response files, kept until the driver ends.
  obstack names;
};

/// Queues a copy of filename on the chosen queues (once per exact name).
void record_temp_file(tempfile_state& temps, const char* filename, int always_delete,
                      int fail_delete);
/// Removes name if it is a regular file itself (a symbolic link, device, FIFO or directory is
/// left alone); a failed removal is reported under diag's program name only when verbose (-v).
void delete_if_ordinary(const char* name, const diagnostics_state& diag, int verbose);
/// Deletes the always-delete queue's files and empties it; failures as delete_if_ordinary.
void delete_temp_files(tempfile_state& temps, const diagnostics_state& diag, int verbose);
/// Deletes the failure queue's files except the inputs; the queue keeps its entries.
void delete_failure_queue(tempfile_state& temps, const input_identities& inputs,
                          const diagnostics_state& diag, int verbose);
/// Empties the failure queue without touching any file.
void clear_failure_queue(tempfile_state& temps);

}  // namespace tern
