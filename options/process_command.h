// The command-line scan: switch and input records, flags, prefixes.
#pragma once

namespace tern {

struct option_context;
struct option_state;

/// Scans the arguments into ctx.opts (two passes). May end the process
/// (dump options, re-execution, fatal errors).
void process_command(option_context& ctx, int argc, char** argv);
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
