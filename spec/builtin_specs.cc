#include "spec/builtin_specs.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void set_builtin_spec_values(spec_table_state& table) { (void)table; }
const extra_spec* extra_specs_1(int* count) { abort(); }

}  // namespace tern
