// The options the driver acts on itself, declared once: how each takes its value, what the
// first pass over the arguments does with it, and what the second pass makes of it. Both
// passes read this table; an argument no row matches is an ordinary switch or an input.
#pragma once

namespace tern {

struct option_context;

/// How a driver option is written and where its value is.
enum option_form {
  FORM_EXACT,               // the whole argument, with no value ("-time")
  FORM_JOINED,              // the argument begins with the name; the rest is the value ("-Wa,")
  FORM_SEPARATE,            // the whole argument; the value is the next one, which must exist
  FORM_JOINED_OR_SEPARATE,  // the rest of the argument, or the next one when there is no rest
                            // (which must exist)
  FORM_SWITCH_VALUE,        // like FORM_JOINED_OR_SEPARATE, as any switch takes its value: a
                            // missing one is reported when the second pass records the switch
};

/// What the second pass makes of a driver option.
enum second_pass_use {
  SECOND_SKIPS,         // nothing: the first pass has used the option and its value
  SECOND_SWITCH,        // a switch record, validated when a spec mentions it
  SECOND_OWN_SWITCH,    // a switch record that is valid without any spec mentioning it
  SECOND_OWN_HANDLING,  // the row's second-pass action
};

/// One pass over the arguments: the options layer and, for the second pass, the "-x"
/// language in force.
struct argument_pass {
  option_context& ctx;
  const char* spec_lang = nullptr;   // null: by the input's suffix
  int last_language_n_infiles = -1;  // the input count when "-x" last named a language
};

/// What a pass does with one argument and its value (null for FORM_EXACT, and for a missing
/// FORM_SWITCH_VALUE value in the first pass).
using option_action = void (*)(argument_pass& pass, const char* arg, const char* value);

/// One option of the driver.
struct driver_option {
  const char* name;
  option_form form;
  option_action first;  // the first pass's action, or null
  second_pass_use second;
  option_action own_handling;  // for SECOND_OWN_HANDLING
};

inline constexpr int n_driver_options = 40;
/// The driver's options in matching order: where one name begins another, the exact or longer
/// row comes first.
extern const driver_option driver_options[n_driver_options];

/// The row arg matches (the first in table order), or null.
const driver_option* find_driver_option(const char* arg);
/// The value of the option argv[*i] that row matches, or null (FORM_EXACT); advances *i past a
/// separate value. Fatal when a value that must exist is missing; a missing FORM_SWITCH_VALUE
/// value gives null unless switch_value_required.
const char* option_value(option_context& ctx, const driver_option& row, int argc, char** argv,
                         int* i, bool switch_value_required);

}  // namespace tern
