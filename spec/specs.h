// Named specs: the list of specs by name, each bound to the variable the
// rest of the driver reads, and the specs-file reader that changes them.
#pragma once
#include <deque>
#include <string>
#include <vector>

namespace tern {

struct driver_context;

struct spec_list {
  const char* name = nullptr;
  const char* ptr = nullptr;        // value of a spec not bound to a driver variable
  const char** ptr_spec = nullptr;  // where the current value lives
  spec_list* next = nullptr;
  int name_len = 0;
  int alloc_p = 0;  // the value was allocated by the table
};

inline constexpr int n_static_specs = 40;

/// The named-spec variables (their initial values are the built-in texts)
/// and the list that names them.
struct spec_table_state {
  spec_table_state();
  // The records point at the variables of this very object.
  spec_table_state(const spec_table_state&) = delete;
  spec_table_state& operator=(const spec_table_state&) = delete;

  const char* asm_spec = nullptr;
  const char* asm_debug = nullptr;
  const char* asm_final_spec = nullptr;
  const char* asm_options = nullptr;
  const char* invoke_as = nullptr;
  const char* cpp_spec = nullptr;
  const char* cpp_options = nullptr;
  const char* cpp_debug_options = nullptr;
  const char* cpp_unique_options = nullptr;
  const char* trad_capable_cpp = nullptr;
  const char* front1_spec = nullptr;
  const char* front1_options = nullptr;
  const char* front1plus_spec = nullptr;
  const char* link_tern_c_sequence_spec = nullptr;
  const char* link_shield_spec = nullptr;
  const char* endfile_spec = nullptr;
  const char* link_spec = nullptr;
  const char* lib_spec = nullptr;
  const char* pwwrap_spec = nullptr;
  const char* pwlib_spec = nullptr;
  const char* libtern_spec = nullptr;
  const char* startfile_spec = nullptr;
  const char* switches_need_spaces = nullptr;
  const char* cross_compile = nullptr;
  const char* compiler_version = nullptr;
  const char* multilib_select = nullptr;
  const char* multilib_defaults = nullptr;
  const char* multilib_extra = nullptr;
  const char* multilib_matches = nullptr;
  const char* multilib_exclusions = nullptr;
  const char* multilib_options = nullptr;
  const char* linker_name_spec = nullptr;
  const char* link_libtern_spec = nullptr;
  const char* md_exec_prefix = nullptr;
  const char* md_startfile_prefix = nullptr;
  const char* md_startfile_prefix_1 = nullptr;
  const char* startfile_prefix_spec = nullptr;
  const char* sysroot_spec = nullptr;
  const char* sysroot_suffix_spec = nullptr;
  const char* sysroot_hdrs_suffix_spec = nullptr;

  const char* link_command_spec = nullptr;

  spec_list static_specs[n_static_specs];
  std::deque<spec_list> dynamic_specs;  // extra specs and specs defined by files
  spec_list* specs = nullptr;           // head of the list; null until initialised

  // The files being read, to stop include loops: canonical names once a file includes another.
  std::vector<std::string> open_specs_files;
};

/// Puts the built-in specs in place unless the list exists already.
void init_spec(driver_context& ctx);
/// Defines or changes the spec name ("+ text" appends); stores copies.
void set_spec(driver_context& ctx, const char* name, const char* spec);
/// The record named by the first len bytes of name, or null.
spec_list* lookup_spec(driver_context& ctx, const char* name, int len);
/// The current value of a record ("" when its variable holds none).
const char* spec_value(const spec_list* sl);
/// Prints every named spec and link_command in the specs-file format, on standard output.
void print_specs(driver_context& ctx);

/// Reads one specs file and applies its definitions; directives only when main_p is clear.
/// An unreadable or malformed file, or one that includes itself, ends the driver.
void read_specs(driver_context& ctx, const char* filename, int main_p);
/// The next position that is not blank space or a comment line; stops on the second
/// newline of three.
const char* skip_whitespace(const char* p);

}  // namespace tern
