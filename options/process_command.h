// The command line's steps that belong to the options layer: the re-execution request, the
// two passes over the arguments (the driver's own options first, then the switch and input
// records), and the adjustments between and after them.
#pragma once

namespace tern {

struct option_context;
struct option_state;

/// "-V VERSION" and "-b MACHINE" as the first arguments: replaces the process with that
/// driver (found beside this one). Returns when the first argument asks for none; fatal when
/// a value is missing or the driver cannot be run.
void reexecute_if_requested(option_context& ctx, int argc, char** argv);
/// The first pass: the flags, pass-through texts, user specs and "-B" prefixes of the driver's
/// own options, in command-line order. Stops at a "-dump..." or "--version" request, which it
/// leaves in ctx.opts.dump_request. Fatal when a value the option needs is missing and for a
/// "-V" or "-b" that does not come first.
void first_pass(option_context& ctx, int argc, char** argv);
/// "-pipe" with "-save-temps": warns that the pipes are dropped, and drops them.
void drop_pipes_for_save_temps(option_context& ctx);
/// The second pass: the switch and input records in command-line order, each input with the
/// "-x" language in force. An input that does not exist is reported and counted as an error;
/// fatal when a switch's value is missing.
void second_pass(option_context& ctx, int argc, char** argv);
/// After "--help" or "--target-help": the inputs become one dummy C input for the compiler
/// proper, and the help switches are added. Does nothing otherwise.
void replace_inputs_for_help(option_context& ctx);

/// 1 if the option letter c takes a separate argument when it stands alone.
int letter_option_arity(char c);
/// 1 if the switch text (without "-") takes a separate argument.
int word_option_arity(const char* text);
/// Number of following arguments (0 or 1) the switch text p (without "-") consumes.
int switch_arity(const char* p);

/// Appends an input record with name and language (null: by suffix) and counts it.
void add_infile(option_state& opts, const char* name, const char* language);
/// Appends a switch record (part1 without its "-", args null-terminated or null) and counts it.
void add_switch(option_state& opts, const char* part1, const char** args);

}  // namespace tern
