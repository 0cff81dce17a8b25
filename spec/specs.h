// Named specs: the list of specs by name, each bound to the variable the
// rest of the driver reads, and the specs-file reader that changes them.
#pragma once
#include <deque>
#include <string>
#include <vector>

namespace tern {

struct driver_context;

struct spec_list {
  const char* name;
  const char* ptr;        // value of a spec not bound to a driver variable
  const char** ptr_spec;  // where the current value lives
  spec_list* next;
  int name_len;
  int alloc_p;            // the value was allocated by the table
};

inline constexpr int n_static_specs = 40;

/// The named-spec variables (their initial values are the built-in texts)
/// and the list that names them.
struct spec_table_state {
  spec_table_state();

  const char* asm_spec;
  const char* asm_debug;
  const char* asm_final_spec;
  const char* asm_options;
  const char* invoke_as;
  const char* cpp_spec;
  const char* cpp_options;
  const char* cpp_debug_options;
  const char* cpp_unique_options;
  const char* trad_capable_cpp;
  const char* front1_spec;
  const char* front1_options;
  const char* front1plus_spec;
  const char* link_tern_c_sequence_spec;
  const char* link_shield_spec;
  const char* endfile_spec;
  const char* link_spec;
  const char* lib_spec;
  const char* pwwrap_spec;
  const char* pwlib_spec;
  const char* libtern_spec;
  const char* startfile_spec;
  const char* switches_need_spaces;
  const char* cross_compile;
  const char* compiler_version;
  const char* multilib_select;
  const char* multilib_defaults;
  const char* multilib_extra;
  const char* multilib_matches;
  const char* multilib_exclusions;
  const char* multilib_options;
  const char* linker_name_spec;
  const char* link_libtern_spec;
  const char* md_exec_prefix;
  const char* md_startfile_prefix;
  const char* md_startfile_prefix_1;
  const char* startfile_prefix_spec;
  const char* sysroot_spec;
  const char* sysroot_suffix_spec;
  const char* sysroot_hdrs_suffix_spec;

  const char* link_command_spec;

  spec_list static_specs[n_static_specs];
  std::deque<spec_list> dynamic_specs;  // extra specs and specs defined by files
  spec_list* specs = nullptr;           // head of the list; null until initialised

  std::vector<std::string> open_specs_files;  // canonical names being read, to stop include loops
};

/// Puts the built-in specs in place unless the list exists already.
void init_spec(driver_context& ctx);
/// Defines or changes the spec name ("+ text" appends); stores copies.
void set_spec(driver_context& ctx, const char* name, const char* spec);
/// The record named by the first len bytes of name, or null.
spec_list* lookup_spec(driver_context& ctx, const char* name, int len);
/// The current value of a record ("" when its variable holds none).
const char* spec_value(const spec_list* sl);
/// Prints every named spec and link_command in the specs-file format.
void print_specs(driver_context& ctx);

/// Reads one specs file and applies its definitions; directives only when main_p is clear.
void read_specs(driver_context& ctx, const char* filename, int main_p);
/// The next position that is not blank space or a comment line.
const char* skip_whitespace(const char* p);

}  // namespace tern
