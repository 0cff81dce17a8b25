/*
 * Decides whether a linker command line fits the host's limits and, if not, moves all words but
 * the program into a response file. The total size is compared first, then the length of each
 * single word. Only when one is too large is a temporary file made, recorded, written and named in
 * the short argument vector.
 */
#include "exec/linker_response_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "support/diagnostics.h"
#include "support/host.h"
#include "support/response_words.h"
#include "support/strings.h"
#include "tempfiles/make_temp_file.h"
#include "tempfiles/temp_queues.h"

extern char** environ;

namespace tern {

namespace {

// The space the host gives a program's arguments and environment together, less room for
// what the start of a program adds (its file name, auxiliary values).
size_t host_argument_limit() {
  long limit = sysconf(_SC_ARG_MAX);
  // sysconf gives -1 when it knows no fixed limit.
  if (limit <= 0)
    limit = 131072;
  const size_t reserve = 8192;
  // 131072 leaves 122880; a limit of 16384 or less is halved instead, so the subtraction cannot
  // wrap.
  return static_cast<size_t>(limit) > 2 * reserve ? static_cast<size_t>(limit) - reserve
                                                  : static_cast<size_t>(limit) / 2;
}

}  // namespace

size_t argument_space(const char* const* argv, const char* const* envp) {
  size_t space = 0;
  for (const char* const* vector : {argv, envp}) {
    // A null vector counts as empty but still adds its terminating pointer.
    for (const char* const* word = vector; word && *word; word++)
      space += strlen(*word) + 1 + sizeof(char*);
    space += sizeof(char*);
  }
  return space;
}

std::string response_file_text(const char* const* words) {
  std::string text;
  for (const char* const* word = words; *word; word++)
    append_response_word(text, *word);
  return text;
}

bool use_linker_response_file(tempfile_state& temps, const host_values& h, diagnostics_state& diag,
                              const char* const* argv, std::vector<const char*>& short_argv) {
  bool too_long = argument_space(argv, environ) > host_argument_limit();
  for (const char* const* word = argv; !too_long && *word; word++)
    too_long = strlen(*word) + 1 > h.max_environment_entry;
  if (!too_long)
    return false;

  const char* name = make_temp_file(temps, h, diag, ".rsp");
  record_temp_file(temps, name, 1, 0);
  std::string text = response_file_text(argv + 1);
  FILE* file = fopen(name, "w");
  bool written = file && fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose writes out what is still buffered, so a full disk may show only here.
  if (file && fclose(file) != 0)
    written = false;
  if (!written)
    pfatal_with_name(diag, name);
  short_argv = {argv[0], concat(temps.names, {"@", name}), nullptr};
  return true;
}

}  // namespace tern
