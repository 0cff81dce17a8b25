// The built-in spec text of the AVR target, as data.
#pragma once

namespace tern {

struct spec_table_state;
struct driver_context;

/// Gives every named-spec variable of table, and link_command_spec, its built-in value.
void set_builtin_spec_values(spec_table_state& table);

/// The extra specs of the target (name, value); just crt_hostkit.
struct extra_spec {
  const char* name;
  const char* value;
};
/// The extra specs (count of them in *count), built once per process from the device table.
const extra_spec* extra_specs_1(int* count);

}  // namespace tern
