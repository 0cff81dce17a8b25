// Input files are never overwritten or deleted by the driver: a command whose
// output file is an input is not run, and the failure queue skips inputs.
#pragma once

namespace tern {

struct driver_context;

/// Notes the identity (device and inode) of every input file; after the scan.
void record_input_identities(driver_context& ctx);
/// The input file that path names (by identity, so "./x.c" and links count), or null.
/// Safe in the interrupt handler: it only calls stat() and searches a sorted table.
const char* input_named_by(const driver_context& ctx, const char* path);
/// The input file that the file after a "-o" word of argv (null-ended) names, or null.
const char* clobbered_input(const driver_context& ctx, const char* const* argv);

}  // namespace tern
