#include "paths/prefixes.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void add_prefix(driver_context& ctx, path_prefix& list, const char* directory, const char* component, int priority, int require_machine_suffix, int os_multilib) { abort(); }
void add_sysrooted_prefix(driver_context& ctx, path_prefix& list, const char* directory, const char* component, int priority, int require_machine_suffix, int os_multilib) { abort(); }
void split_path_list(driver_context& ctx, const char* value, std::initializer_list<path_prefix*> lists, int os_multilib) { abort(); }
const char* find_a_file(driver_context& ctx, const path_prefix& list, const char* name, int mode, int multilib) { abort(); }
const char* find_file(driver_context& ctx, const char* name) { abort(); }
const char* build_search_list(driver_context& ctx, const path_prefix& list, const char* leading, int check_dir) { abort(); }
void putenv_from_prefixes(driver_context& ctx, const path_prefix& list, const char* variable) { abort(); }
int access_check(const char* path, int mode) { abort(); }
bool is_directory(const char* part1, const char* part2, int linker) { abort(); }
void add_initial_prefixes(driver_context& ctx, const char* argv0) { abort(); }
void add_standard_prefixes(driver_context& ctx) { abort(); }

}  // namespace tern
