#include "spec/groups.h"

#include <cstdlib>

// Not built yet.
namespace tern {

const char* handle_braces(driver_context& ctx, const char* p) { abort(); }
int check_live_switch(driver_context& ctx, int switchnum, int prefix_length) { abort(); }
void give_switch(driver_context& ctx, int switchnum, int omit_first_word) { abort(); }
const char* validate_switches(driver_context& ctx, const char* start) { abort(); }

}  // namespace tern
