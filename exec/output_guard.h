// Input files are never overwritten or deleted by the driver: a command whose
// output file is an input is not run, and the failure queue skips inputs.
#pragma once
#include <sys/types.h>

#include <vector>

namespace tern {

struct option_state;

/// An input file by identity: its device and inode, and its name on the command line.
struct file_identity {
  dev_t dev;
  ino_t ino;
  const char* name;
};

/// The input files by identity, sorted by device and inode for a binary search per lookup.
using input_identities = std::vector<file_identity>;

/// Adds the identity of every input file of opts that is a regular file (after the scan).
void record_input_identities(input_identities& inputs, const option_state& opts);
/// The input file that path names (by identity, so "./x.c" and links count), or null.
/// Safe in the interrupt handler: it only calls stat() and searches a sorted table.
const char* input_named_by(const input_identities& inputs, const char* path);
/// The input file that the file after a "-o" word of argv (null-ended) names, or null.
const char* clobbered_input(const input_identities& inputs, const char* const* argv);

}  // namespace tern
