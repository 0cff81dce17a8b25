#include "spec/specs.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void init_spec(driver_context& ctx) { abort(); }
void set_spec(driver_context& ctx, const char* name, const char* spec) { abort(); }
spec_list* lookup_spec(driver_context& ctx, const char* name, int len) { abort(); }
const char* spec_value(const spec_list* sl) { abort(); }
void print_specs(driver_context& ctx) { abort(); }
void read_specs(driver_context& ctx, const char* filename, int main_p) { abort(); }
const char* skip_whitespace(const char* p) { abort(); }

}  // namespace tern

#include "spec/builtin_specs.h"
namespace tern {
spec_table_state::spec_table_state() { set_builtin_spec_values(*this); }
}  // namespace tern
