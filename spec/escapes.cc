#include "spec/escapes.h"

#include <cstdlib>

// Not built yet.
namespace tern {

int do_escape(driver_context& ctx, const char* spec, const char* p, const char* soft_matched_part, const char** next) { abort(); }
void do_spec_path(driver_context& ctx, const prefix_list* pl, const char* option, int omit_if_relative, int separate_options, int only_subdir, const char* dir_for_machine_suffix, const char* dir_for_no_suffix) { abort(); }

}  // namespace tern
