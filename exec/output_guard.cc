#include "exec/output_guard.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "options/options.h"

namespace tern {

namespace {

bool identity_before(const file_identity& a, const file_identity& b) {
  return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino;
}

}  // namespace

void record_input_identities(input_identities& inputs, const option_state& opts) {
  for (int i = 0; i < opts.n_infiles; i++) {
    const infile& in = opts.infiles[i];
    // Linker arguments and standard input are not files the driver reads.
    if ((in.language && in.language[0] == '*') || strcmp(in.name, "-") == 0)
      continue;
    struct stat st;
    if (stat(in.name, &st) == 0 && S_ISREG(st.st_mode))
      inputs.push_back({st.st_dev, st.st_ino, in.name});
  }
  // Sorted by identity for a binary search per lookup; the same file named twice keeps its
  // first name first.
  std::stable_sort(inputs.begin(), inputs.end(), identity_before);
}

const char* input_named_by(const input_identities& inputs, const char* path) {
  if (inputs.empty())
    return nullptr;
  struct stat st;
  if (stat(path, &st) != 0)
    return nullptr;
  const file_identity key{st.st_dev, st.st_ino, nullptr};
  auto found = std::lower_bound(inputs.begin(), inputs.end(), key, identity_before);
  if (found != inputs.end() && found->dev == st.st_dev && found->ino == st.st_ino)
    return found->name;
  return nullptr;
}

const char* clobbered_input(const input_identities& inputs, const char* const* argv) {
  for (const char* const* word = argv; *word; word++)
    if (strcmp(*word, "-o") == 0 && word[1])
      if (const char* input = input_named_by(inputs, word[1]))
        return input;
  return nullptr;
}

}  // namespace tern
