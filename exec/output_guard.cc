#include "exec/output_guard.h"

#include <sys/stat.h>

#include <cstring>

#include "driver/context.h"

namespace tern {

void record_input_identities(driver_context& ctx) {
  for (int i = 0; i < ctx.opts.n_infiles; i++) {
    const infile& in = ctx.opts.infiles[i];
    // Linker arguments and standard input are not files the driver reads.
    if ((in.language && in.language[0] == '*') || strcmp(in.name, "-") == 0)
      continue;
    struct stat st;
    if (stat(in.name, &st) == 0 && S_ISREG(st.st_mode))
      ctx.run.input_identities.push_back({st.st_dev, st.st_ino, in.name});
  }
}

const char* input_named_by(const driver_context& ctx, const char* path) {
  if (ctx.run.input_identities.empty())
    return nullptr;
  struct stat st;
  if (stat(path, &st) != 0)
    return nullptr;
  for (const run_state::file_identity& id : ctx.run.input_identities)
    if (id.dev == st.st_dev && id.ino == st.st_ino)
      return id.name;
  return nullptr;
}

const char* clobbered_input(const driver_context& ctx, const char* const* argv) {
  for (const char* const* word = argv; *word; word++)
    if (strcmp(*word, "-o") == 0 && word[1])
      if (const char* input = input_named_by(ctx, word[1]))
        return input;
  return nullptr;
}

}  // namespace tern
