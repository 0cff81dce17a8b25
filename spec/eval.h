// Spec evaluation: the character loop that turns spec text into argument
// vectors, the argument buffer, and the entry points the driver calls.
#pragma once
#include <deque>
#include <vector>

#include "spec/temp_names.h"

namespace tern {

struct driver_context;

struct spec_eval_state {
  std::vector<const char*> argbuf;  // argbuf_length slots
  int argbuf_length = 0;
  int argbuf_index = 0;         // arguments stored; argbuf[argbuf_index] is null
  int have_o_argbuf_index = 0;  // position just after the last "-o" stored

  // Flags of the argument being built.
  int arg_going = 0;
  int delete_this_arg = 0;
  int this_is_output_file = 0;
  int this_is_library_file = 0;

  const char* suffix_subst = nullptr;
  int processing_spec_function = 0;

  // Levels of do_spec_1 and of validate_switches in progress. Specs from files
  // can nest groups, or refer to themselves, without end: the driver stops
  // with a message before the stack runs out.
  int nesting_depth = 0;

  // Temporary-name associations, newest first (records live in temp_name_records).
  temp_name* temp_names = nullptr;
  std::deque<temp_name> temp_name_records;
};

/// Deepest nesting of spec evaluation (and of group validation) allowed.
inline constexpr int max_spec_nesting = 200;
/// Enters one level of nesting; fatal "specs nested too deeply" past max_spec_nesting.
void enter_spec_nesting(driver_context& ctx);

/// A fresh argument buffer of 10 slots; argbuf_index is left alone.
void alloc_args(driver_context& ctx);
/// Forgets the stored arguments.
void clear_args(driver_context& ctx);
/// Appends arg (growing the buffer by doubling), tracks "-o", queues it for
/// deletion when either flag is set.
void store_arg(driver_context& ctx, const char* arg, int delete_always, int delete_failure);
/// Stores the pending argument, if any, honouring the per-argument flags.
void finish_pending_arg(driver_context& ctx);

/// Evaluates spec; 0 on success, -1 when a command or a nested evaluation failed.
/// inswitch nonzero adds every character literally; soft_matched_part is what %* inserts.
int do_spec_1(driver_context& ctx, const char* spec, int inswitch, const char* soft_matched_part);
/// Evaluates spec into a fresh argument vector without running what is left at the end.
int do_spec_2(driver_context& ctx, const char* spec);
/// Evaluates spec and runs the commands it makes; negative on failure.
int do_spec(driver_context& ctx, const char* spec);
/// Evaluates spec and appends the words it gives to the switches.
void do_self_spec(driver_context& ctx, const char* spec);
/// Applies a configured default for name through spec (none in this build).
void do_option_spec(driver_context& ctx, const char* name, const char* spec);

struct default_spec {
  const char* name;
  const char* spec;
};
struct configured_default {
  const char* name;
  const char* value;
};
extern const char* const driver_self_specs[1];
extern const default_spec option_default_specs[1];
extern const configured_default configure_default_options[1];

}  // namespace tern
