#include "spec/eval.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void alloc_args(driver_context& ctx) { abort(); }
void clear_args(driver_context& ctx) { abort(); }
void store_arg(driver_context& ctx, const char* arg, int delete_always, int delete_failure) { abort(); }
void finish_pending_arg(driver_context& ctx) { abort(); }
int do_spec_1(driver_context& ctx, const char* spec, int inswitch, const char* soft_matched_part) { abort(); }
int do_spec_2(driver_context& ctx, const char* spec) { abort(); }
int do_spec(driver_context& ctx, const char* spec) { abort(); }
void do_self_spec(driver_context& ctx, const char* spec) { abort(); }
void do_option_spec(driver_context& ctx, const char* name, const char* spec) { abort(); }

}  // namespace tern

namespace tern {
const char* const driver_self_specs[1] = {""};
const default_spec option_default_specs[1] = {{"", ""}};
const configured_default configure_default_options[1] = {{nullptr, nullptr}};
}  // namespace tern
