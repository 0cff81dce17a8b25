#include "tempfiles/temp_queues.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "exec/output_guard.h"
#include "support/diagnostics.h"

namespace tern {

namespace {

// The entry is complete before it becomes the head: the interrupt handler
// sees either the old list or the new one.
void push(tempfile_state& temps, std::atomic<temp_file*>& queue, const char* name) {
  temp_file& entry = temps.entries.emplace_back();
  entry.name = name;
  entry.next = queue.load(std::memory_order_relaxed);
  queue.store(&entry, std::memory_order_release);
}

void append(char* line, size_t size, size_t& length, const char* text) {
  while (*text && length + 1 < size)
    line[length++] = *text++;
}

// The same line as perror_with_name, but written with one write(): the
// interrupt handler deletes files through here, and neither stdio nor the
// allocator may be entered from a handler.
void report_removal_failure(const diagnostics_state& diag, const char* name, int err) {
  char number[24];
  const char* description = strerrordesc_np(err);
  const char* unknown = "";
  if (!description) {
    unknown = "undocumented error #";
    char* p = number + sizeof number;
    *--p = '\0';
    unsigned long value = err < 0 ? -static_cast<unsigned long>(err) : err;
    do
      *--p = static_cast<char>('0' + value % 10);
    while (value /= 10);
    if (err < 0)
      *--p = '-';
    description = p;
  }
  char line[1024];
  size_t length = 0;
  for (const char* part : {diag.programname, ": ", name, ": ", unknown, description})
    append(line, sizeof line - 1, length, part);
  line[length++] = '\n';
  ssize_t written = write(STDERR_FILENO, line, length);
  (void)written;
}

}  // namespace

tempfile_state::tempfile_state() { names.begin(); }

void record_temp_file(tempfile_state& temps, const char* filename, int always_delete,
                      int fail_delete) {
  const char* name = nullptr;
  auto copy = [&] { return name ? name : (name = temps.names.copy0(filename, strlen(filename))); };
  if (always_delete && !temps.always_delete_names.contains(filename)) {
    push(temps, temps.always_delete_queue, copy());
    temps.always_delete_names.insert(name);
  }
  if (fail_delete && !temps.failure_delete_names.contains(filename)) {
    push(temps, temps.failure_delete_queue, copy());
    temps.failure_delete_names.insert(name);
  }
}

void delete_if_ordinary(const char* name, const diagnostics_state& diag, int verbose) {
  // Kept for the code an interrupt may have stopped.
  int saved = errno;
  struct stat st;
  // lstat: a symbolic link is not a file the run wrote, whatever it names; a device, a FIFO or
  // a directory named as an output (-o /dev/null) is never removed either.
  if (lstat(name, &st) == 0 && S_ISREG(st.st_mode) && unlink(name) < 0 && verbose)
    report_removal_failure(diag, name, errno);
  errno = saved;
}

void delete_temp_files(tempfile_state& temps, const diagnostics_state& diag, int verbose) {
  for (temp_file* entry = temps.always_delete_queue.load(std::memory_order_acquire); entry;
       entry = entry->next)
    delete_if_ordinary(entry->name, diag, verbose);
  temps.always_delete_queue.store(nullptr, std::memory_order_release);
  temps.always_delete_names.clear();
}

void delete_failure_queue(tempfile_state& temps, const input_identities& inputs,
                          const diagnostics_state& diag, int verbose) {
  // An output named like an input ("-c -o x.c x.c") was never written: the
  // file is the user's input and stays.
  for (temp_file* entry = temps.failure_delete_queue.load(std::memory_order_acquire); entry;
       entry = entry->next)
    if (!input_named_by(inputs, entry->name))
      delete_if_ordinary(entry->name, diag, verbose);
}

void clear_failure_queue(tempfile_state& temps) {
  temps.failure_delete_queue.store(nullptr, std::memory_order_release);
  temps.failure_delete_names.clear();
}

}  // namespace tern
