#include "exec/output_guard.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "driver/context.h"

namespace tern {

namespace {

bool identity_before(const run_state::file_identity& a, const run_state::file_identity& b) {
  return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino;
}

}  // namespace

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
  // Sorted by identity for a binary search per lookup; the same file named twice keeps its
  // first name first.
  std::stable_sort(ctx.run.input_identities.begin(), ctx.run.input_identities.end(),
                   identity_before);
}

const char* input_named_by(const driver_context& ctx, const char* path) {
  if (ctx.run.input_identities.empty())
    return nullptr;
  struct stat st;
  if (stat(path, &st) != 0)
    return nullptr;
  const run_state::file_identity key{st.st_dev, st.st_ino, nullptr};
  auto found = std::lower_bound(ctx.run.input_identities.begin(), ctx.run.input_identities.end(),
                                key, identity_before);
  if (found != ctx.run.input_identities.end() && found->dev == st.st_dev && found->ino == st.st_ino)
    return found->name;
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
