/*
 * Remembers, for each command slot, the file named after "-o" and its lstat state before the
 * command starts, so that an interrupted run can delete what the command wrote.
 * note_started_output has to come before the start; later, remove_started_outputs or
 * forget_started_outputs empties the slots. The atomic name in a slot is what hands its other
 * fields over to the signal handler.
 */
#include "exec/started_outputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "exec/output_guard.h"

namespace tern {

namespace {

// The last "-o" with a word after it wins, so "-o a -o b" gives b, and "-" gives null. The result
// points into argv, whose strings must outlive the slot.
const char* output_of(const char* const* argv) {
  const char* output = nullptr;
  for (const char* const* word = argv; *word; word++)
    if (strcmp(*word, "-o") == 0 && word[1])
      output = word[1];
  return output && strcmp(output, "-") != 0 ? output : nullptr;
}

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A file the command has not touched (an older output it never reached) stays.
bool touched(const started_output& out, const struct stat& now) {
  return !out.existed || out.dev != now.st_dev || out.ino != now.st_ino ||
         out.size != now.st_size || !same_time(out.mtime, now.st_mtim) ||
         !same_time(out.ctime, now.st_ctim);
}

}  // namespace

void note_started_output(started_outputs& outputs, int slot, const char* const* argv) {
  if (slot < 0 || slot >= max_tracked_outputs)
    return;
  started_output& out = outputs[slot];
  const char* name = output_of(argv);
  if (!name)
    return;
  struct stat st;
  // lstat records a symbolic link itself, not its target, matching the lstat made at removal.
  out.existed = lstat(name, &st) == 0;
  if (out.existed) {
    out.dev = st.st_dev;
    out.ino = st.st_ino;
    out.size = st.st_size;
    out.mtime = st.st_mtim;
    out.ctime = st.st_ctim;
  }
  // Published last: the handler reads the fields only after it sees the name.
  out.name.store(name, std::memory_order_release);
}

void remove_started_outputs(started_outputs& outputs, const input_identities& inputs) {
  // A handler can interrupt code that is about to read errno, so the value is put back at the end.
  int saved = errno;
  for (started_output& out : outputs) {
    // The exchange claims the name, so a second call finds null and does not unlink again.
    const char* name = out.name.exchange(nullptr, std::memory_order_acq_rel);
    struct stat st;
    if (name && lstat(name, &st) == 0 && S_ISREG(st.st_mode) && touched(out, st) &&
        !input_named_by(inputs, name))
      unlink(name);
  }
  errno = saved;
}

void forget_started_outputs(started_outputs& outputs) {
  for (started_output& out : outputs)
    out.name.store(nullptr, std::memory_order_release);
}

}  // namespace tern
