// The percent escapes of the spec language (other than groups, spec
// functions and temporary names, which have units of their own).
#pragma once

namespace tern {

struct driver_context;
struct prefix_list;

/// Performs the escape whose letter is at p (just after a "%") inside spec.
/// Returns 0 and sets *next to where evaluation continues, or returns the
/// nonzero value with which do_spec_1 must end.
int do_escape(driver_context& ctx, const char* spec, const char* p, const char* soft_matched_part,
              const char** next);

/// Directory options for one search-path entry (the %I and %D escapes).
void do_spec_path(driver_context& ctx, const prefix_list* pl, const char* option,
                  int omit_if_relative, int separate_options, int only_subdir,
                  const char* dir_for_machine_suffix, const char* dir_for_no_suffix);

}  // namespace tern
