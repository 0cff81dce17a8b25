/*
 * Keeps the named specs in one linked list whose records hold the address of a value, not the
 * value itself, so a change made through the list is what the driver reads from its variable.
 * Building a table fills in the built-in records but leaves them unlinked. init_spec links them,
 * or a set_spec that comes before it, and from then on lookup, change and printing walk from
 * table.specs. Records made at run time live in a deque, whose elements stay where they are while
 * it grows at the end.
 */
#include "spec/specs.h"

#include <cstdio>
#include <cstring>

#include "driver/context.h"
#include "spec/builtin_specs.h"
#include "support/diagnostics.h"
#include "support/safe_ctype.h"
#include "support/strings.h"

namespace tern {

namespace {

struct static_spec_binding {
  const char* name;
  // A pointer to member, so one constant table serves whichever spec_table_state is being built.
  const char* spec_table_state::*variable;
};

// Entry 0 has to stay asm, because init_spec reads static_specs[0] when it prefixes asm_spec. All
// n_static_specs places must be filled: a place left out would have a null name, which the
// constructor passes to strlen.
constexpr static_spec_binding static_spec_bindings[n_static_specs] = {
    {"asm", &spec_table_state::asm_spec},
    {"asm_debug", &spec_table_state::asm_debug},
    {"asm_final", &spec_table_state::asm_final_spec},
    {"asm_options", &spec_table_state::asm_options},
    {"invoke_as", &spec_table_state::invoke_as},
    {"cpp", &spec_table_state::cpp_spec},
    {"cpp_options", &spec_table_state::cpp_options},
    {"cpp_debug_options", &spec_table_state::cpp_debug_options},
    {"cpp_unique_options", &spec_table_state::cpp_unique_options},
    {"trad_capable_cpp", &spec_table_state::trad_capable_cpp},
    {"front1", &spec_table_state::front1_spec},
    {"front1_options", &spec_table_state::front1_options},
    {"front1plus", &spec_table_state::front1plus_spec},
    {"link_tern_c_sequence", &spec_table_state::link_tern_c_sequence_spec},
    {"link_shield", &spec_table_state::link_shield_spec},
    {"endfile", &spec_table_state::endfile_spec},
    {"link", &spec_table_state::link_spec},
    {"lib", &spec_table_state::lib_spec},
    {"pwwrap", &spec_table_state::pwwrap_spec},
    {"pwlib", &spec_table_state::pwlib_spec},
    {"libtern", &spec_table_state::libtern_spec},
    {"startfile", &spec_table_state::startfile_spec},
    {"switches_need_spaces", &spec_table_state::switches_need_spaces},
    {"cross_compile", &spec_table_state::cross_compile},
    {"version", &spec_table_state::compiler_version},
    {"multilib", &spec_table_state::multilib_select},
    {"multilib_defaults", &spec_table_state::multilib_defaults},
    {"multilib_extra", &spec_table_state::multilib_extra},
    {"multilib_matches", &spec_table_state::multilib_matches},
    {"multilib_exclusions", &spec_table_state::multilib_exclusions},
    {"multilib_options", &spec_table_state::multilib_options},
    {"linker", &spec_table_state::linker_name_spec},
    {"link_libtern", &spec_table_state::link_libtern_spec},
    {"md_exec_prefix", &spec_table_state::md_exec_prefix},
    {"md_startfile_prefix", &spec_table_state::md_startfile_prefix},
    {"md_startfile_prefix_1", &spec_table_state::md_startfile_prefix_1},
    {"startfile_prefix_spec", &spec_table_state::startfile_prefix_spec},
    {"sysroot_spec", &spec_table_state::sysroot_spec},
    {"sysroot_suffix_spec", &spec_table_state::sysroot_suffix_spec},
    {"sysroot_hdrs_suffix_spec", &spec_table_state::sysroot_hdrs_suffix_spec},
};

// Links the built-in records in table order, the last one to tail, and makes
// the first one the head of the list.
void link_static_specs(spec_table_state& table, spec_list* tail) {
  for (int i = 0; i < n_static_specs - 1; i++)
    table.static_specs[i].next = &table.static_specs[i + 1];
  table.static_specs[n_static_specs - 1].next = tail;
  table.specs = &table.static_specs[0];
}

}  // namespace

spec_table_state::spec_table_state() {
  set_builtin_spec_values(*this);
  for (int i = 0; i < n_static_specs; i++) {
    const static_spec_binding& binding = static_spec_bindings[i];
    spec_list& sl = static_specs[i];
    sl.name = binding.name;
    // Because this is an address, a later plain assignment to the variable, such as the one to
    // asm_spec in init_spec, shows through the record at once.
    sl.ptr_spec = &(this->*binding.variable);
    sl.name_len = static_cast<int>(strlen(binding.name));
  }
}

void init_spec(driver_context& ctx) {
  spec_table_state& table = ctx.spec_table;
  // A second call must change nothing, or asm_spec would get its prefix twice. If set_spec has
  // linked the list already, the call also ends here, and neither the extra specs nor the prefix
  // are added.
  if (table.specs)
    return;

  if (ctx.opts.verbose_flag)
    notice("Using built-in specs.\n");

  int n_extra = 0;
  const extra_spec* extra = extra_specs_1(&n_extra);
  // Stays null when there are no extra specs; the built-in records then end the list.
  spec_list* first_extra = nullptr;
  spec_list* last_extra = nullptr;
  for (int i = 0; i < n_extra; i++) {
    spec_list& sl = table.dynamic_specs.emplace_back();
    sl.name = extra[i].name;
    sl.name_len = static_cast<int>(strlen(extra[i].name));
    sl.ptr = extra[i].value;
    // An extra spec has no driver variable, so its record points at its own ptr. This relies on
    // the record never moving, which a vector could not promise.
    sl.ptr_spec = &sl.ptr;
    if (last_extra)
      last_extra->next = &sl;
    else
      first_extra = &sl;
    last_extra = &sl;
  }

  // Overrides whatever set_builtin_spec_values stored here.
  table.asm_debug = "";
  link_static_specs(table, first_extra);
  // The old text is read through record 0 before the variable is replaced: a value X becomes
  // "--traditional-format X", and a null counts as "".
  table.asm_spec =
      concat(ctx.strings, {"--traditional-format ", spec_value(&table.static_specs[0])});
}

void set_spec(driver_context& ctx, const char* name, const char* spec) {
  spec_table_state& table = ctx.spec_table;
  // A main specs file read before the built-in table is in place.
  if (!table.specs)
    link_static_specs(table, nullptr);

  int name_len = static_cast<int>(strlen(name));
  spec_list* sl = lookup_spec(ctx, name, name_len);
  // An unknown name gets a record at the head of the list, with an empty value, so that appending
  // "+ x" to it gives " x".
  if (!sl) {
    sl = &table.dynamic_specs.emplace_back();
    // The name is copied because the caller's text may be short-lived: the specs reader passes
    // part of a local string.
    sl->name = ctx.save(name, name_len);
    sl->name_len = name_len;
    sl->ptr = "";
    sl->ptr_spec = &sl->ptr;
    sl->next = table.specs;
    table.specs = sl;
  }

  const char* old = *sl->ptr_spec;
  // Only the plus is dropped and the blank stays as separator: "-a" with "+ -lm" becomes "-a -lm".
  // Without a blank, as in "+x", the text replaces the value, plus included.
  if (spec[0] == '+' && is_space(spec[1]))
    *sl->ptr_spec = concat(ctx.strings, {old ? old : "", spec + 1});
  else
    *sl->ptr_spec = ctx.save(spec);
  // Values this table allocated live in ctx.strings until the driver ends,
  // so releasing the old one is only a matter of the flag.
  sl->alloc_p = 1;
}

spec_list* lookup_spec(driver_context& ctx, const char* name, int len) {
  // Comparing lengths first keeps memcmp inside both names and stops "asm" from matching
  // "asm_debug". The name passed in needs no terminator.
  for (spec_list* sl = ctx.spec_table.specs; sl; sl = sl->next)
    if (sl->name_len == len && memcmp(sl->name, name, len) == 0)
      return sl;
  return nullptr;
}

const char* spec_value(const spec_list* sl) {
  const char* value = *sl->ptr_spec;
  return value ? value : "";
}

void print_specs(driver_context& ctx) {
  // Names added by set_spec come first, the latest on top, then the built-in ones, then the extra
  // specs.
  for (const spec_list* sl = ctx.spec_table.specs; sl; sl = sl->next)
    printf("*%s:\n%s\n\n", sl->name, spec_value(sl));
  // link_command has no record in the list, so the loop above cannot reach it.
  if (ctx.spec_table.link_command_spec)
    printf("*link_command:\n%s\n\n", ctx.spec_table.link_command_spec);
}

}  // namespace tern
