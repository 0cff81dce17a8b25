/*
 * Turns the command-line options that the driver handles itself into settings, through one table
 * that maps each option's spelling to its actions. A caller looks an argument up with
 * find_driver_option, gets its value from option_value, which also steps over a separate value,
 * and then runs the row's action for the pass it is in. First-pass actions set flags and lists in
 * the shared option_context, such as help requests, "-B" prefixes and spec files. Second-pass
 * actions record switches and inputs, and keep the "-x" language in the argument_pass. Values that
 * later code reads from a row's action depend on the row's form, so form and action have to be
 * changed together.
 */
#include "options/driver_options.h"

#include <cstring>

#include "options/option_context.h"
#include "options/options.h"
#include "options/pass_through.h"
#include "options/process_command.h"
#include "paths/prefixes.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/safe_ctype.h"
#include "support/strings.h"

namespace tern {

namespace {

// This driver is not a preprocessor-only driver, so help requests do not
// reach the preprocessor options.
constexpr bool is_cpp_driver = false;

// Queues one help option for the assembler and the linker; the preprocessor branch is compiled but
// not taken while is_cpp_driver is false.
void add_help_option(option_context& ctx, const char* option) {
  size_t len = strlen(option);
  if (is_cpp_driver)
    add_preprocessor_option(ctx, option, len);
  add_assembler_option(ctx, option, len);
  add_linker_option(ctx, option, len);
}

// A "-B" value ending in "stageN/" names a build stage directory; the
// directory above it holds the headers of that build.
bool names_stage_directory(option_context& ctx, const char* value, size_t len) {
  // The shortest match, "stage1/", is 7 characters, so this check also keeps the indexes below
  // inside the string. In a longer value a separator must stand just before "stage":
  // "build/stage1/" has length 13 and value[5] is '/', so it goes on, while "mystage1/" has 'y' at
  // value[1] and is refused. Only one digit fits: in "stage12/" the character looked at is the
  // 's'.
  if (len < 7 || (len > 7 && !is_dir_separator(value[len - 8], *ctx.host)))
    return false;
  return strncmp(value + len - 7, "stage", 5) == 0 && is_digit(value[len - 2]) &&
         is_dir_separator(value[len - 1], *ctx.host);
}

// Adds the directory of a "-B" option to the three prefix lists, ahead of
// every standard entry.
void add_b_option_prefixes(option_context& ctx, const char* value) {
  size_t len = strlen(value);
  // An empty value has no last character to inspect; it is added as it is.
  if (len > 0 && !is_dir_separator(value[len - 1], *ctx.host) && is_directory(value, "", 0)) {
    // A directory given without its separator gets one, so that "-Bstage1" can pass the stage test
    // below, which wants a separator at the end. The length must grow with the string, because
    // that test counts back from it.
    value = concat(ctx.strings, {value, "/"});
    len++;
  }
  if (names_stage_directory(ctx, value, len)) {
    // Cuts off the 7 characters of "stageN/": "build/stage1/" leaves "build/" (13 - 7 = 6
    // characters). A bare "stage1/" would leave nothing, so the current directory is named
    // instead.
    const char* dir = len == 7 ? "./" : ctx.save(value, len - 7);
    add_prefix(ctx.paths, *ctx.host, ctx.paths.include_prefixes, dir, nullptr,
               PREFIX_PRIORITY_B_OPT, 0, 0);
  }
  add_prefix(ctx.paths, *ctx.host, ctx.paths.exec_prefixes, value, nullptr, PREFIX_PRIORITY_B_OPT,
             0, 0);
  add_prefix(ctx.paths, *ctx.host, ctx.paths.startfile_prefixes, value, nullptr,
             PREFIX_PRIORITY_B_OPT, 0, 0);
  add_prefix(ctx.paths, *ctx.host, ctx.paths.include_prefixes, value, nullptr,
             PREFIX_PRIORITY_B_OPT, 0, 0);
}

// The first pass's actions, in the order of the table.

// The answers to these end the run at once (see dump_request).
void request_specs(argument_pass& pass, const char*, const char*) {
  // This and the next three actions write the same field, so when more than one of them runs, the
  // last one stands.
  pass.ctx.opts.dump_request = DUMP_SPECS;
}
void request_version(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.dump_request = DUMP_VERSION;
}
void request_machine(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.dump_request = DUMP_MACHINE;
}
void request_version_notice(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.dump_request = DUMP_VERSION_NOTICE;
}

// The driver's own spelling is "-fhelp", but the tools are handed "--help"; ask_target_help
// translates "-ftarget-help" in the same way.
void ask_help(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.print_help_list = 1;
  add_help_option(pass.ctx, "--help");
}
void ask_target_help(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.target_help_flag = 1;
  add_help_option(pass.ctx, "--target-help");
}
void pass_exit_codes(argument_pass& pass, const char*, const char*) {
  pass.ctx.diag.pass_exit_codes = 1;
}
void ask_search_dirs(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.print_search_dirs = 1;
}
// Has the effect of "-print-file-name=libtern.a"; both write one field, so the later option wins.
void ask_libtern_file_name(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.print_file_name = "libtern.a";
}
void ask_file_name(argument_pass& pass, const char*, const char* value) {
  pass.ctx.opts.print_file_name = value;
}
void ask_prog_name(argument_pass& pass, const char*, const char* value) {
  pass.ctx.opts.print_prog_name = value;
}
void ask_multi_lib(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.print_multi_lib = 1;
}
void ask_multi_directory(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.print_multi_directory = 1;
}
void ask_multi_os_directory(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.print_multi_os_directory = 1;
}
// Passes the whole argument, "-Wa," included, and not the value after the comma;
// add_assembler_option is the function given for the pieces.
void assembler_pieces(argument_pass& pass, const char* arg, const char*) {
  add_comma_pieces(pass.ctx, arg, add_assembler_option);
}
void preprocessor_pieces(argument_pass& pass, const char* arg, const char*) {
  add_comma_pieces(pass.ctx, arg, add_preprocessor_option);
}
// The value can go straight to strlen: the row is FORM_SEPARATE, for which option_value treats a
// missing value as fatal.
void preprocessor_option(argument_pass& pass, const char*, const char* value) {
  add_preprocessor_option(pass.ctx, value, strlen(value));
}
void assembler_option(argument_pass& pass, const char*, const char* value) {
  add_assembler_option(pass.ctx, value, strlen(value));
}
void keep_temps(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.save_temps_flag = 1;
}
// "-save-temps=cwd" is "-save-temps"; "-save-temps=obj" keeps the files beside the output.
// Another value is an ordinary switch, which no spec knows.
bool known_save_temps_place(const char* value) {
  return strcmp(value, "cwd") == 0 || strcmp(value, "obj") == 0;
}
// An unknown place changes nothing here; save_temps_switch records it as a switch in the second
// pass.
void keep_temps_in(argument_pass& pass, const char*, const char* value) {
  if (!known_save_temps_place(value))
    return;
  pass.ctx.opts.save_temps_flag = 1;
  // Assigned for both places, so a later "-save-temps=cwd" cancels an earlier "-save-temps=obj". A
  // later plain "-save-temps" does not, since keep_temps leaves this field alone.
  pass.ctx.opts.save_temps_beside_output = strcmp(value, "obj") == 0;
}
void combine(argument_pass& pass, const char*, const char*) { pass.ctx.opts.combine_flag = 1; }
void user_specs(argument_pass& pass, const char*, const char* value) {
  pass.ctx.opts.user_specs.push_back(value);
}
void joined_user_specs(argument_pass& pass, const char*, const char* value) {
  // For a joined option option_value returns the rest of the argument, which for a bare "-specs="
  // is an empty string and not null, so its own check for a missing value does not catch this.
  if (*value == '\0')
    fatal(pass.ctx.diag, "argument to '-specs=' is missing");
  pass.ctx.opts.user_specs.push_back(value);
}
void report_times(argument_pass& pass, const char*, const char*) { pass.ctx.opts.report_times = 1; }
void use_pipes(argument_pass& pass, const char*, const char*) { pass.ctx.opts.use_pipes = 1; }
// Raises the verbose count as well, so "-###" followed by "-v" leaves verbose_flag two higher and
// verbose_only_flag one higher.
void verbose_only(argument_pass& pass, const char*, const char*) {
  pass.ctx.opts.verbose_only_flag++;
  pass.ctx.opts.verbose_flag++;
}
void b_prefixes(argument_pass& pass, const char*, const char* value) {
  add_b_option_prefixes(pass.ctx, value);
}
void verbose(argument_pass& pass, const char*, const char*) { pass.ctx.opts.verbose_flag++; }
void compile_only(argument_pass& pass, const char*, const char*) { pass.ctx.opts.have_c = 1; }
void names_output(argument_pass& pass, const char*, const char* value) {
  pass.ctx.opts.have_o = 1;
  // A final "-o" with nothing after it arrives as null in the first pass. It still counts as
  // naming an output, but an earlier name is kept.
  if (value)
    pass.ctx.opts.last_output = value;
}

// The second pass's own handling.

void switch_as_written(argument_pass& pass, const char* arg, const char*) {
  // Keeps the leading '+' in the record, unlike save_temps_switch, which drops the '-' of its
  // argument.
  add_switch(pass.ctx.opts, arg, nullptr);
}
// The specs ask for "save-temps" alone: a known place gives them that switch, valid without
// any spec mentioning it, as "-save-temps" does.
void save_temps_switch(argument_pass& pass, const char* arg, const char* value) {
  if (!known_save_temps_place(value)) {
    // Skips the dash: "-save-temps=foo" is recorded as "save-temps=foo".
    add_switch(pass.ctx.opts, arg + 1, nullptr);
    return;
  }
  add_switch(pass.ctx.opts, "save-temps", nullptr);
  // Has to follow add_switch directly, because back() is taken to be the record just added.
  pass.ctx.opts.switches.back().validated = 1;
}
void linker_input_pieces(argument_pass& pass, const char* arg, const char*) {
  add_linker_input_pieces(pass.ctx, arg);
}
void linker_input(argument_pass& pass, const char*, const char* value) {
  add_infile(pass.ctx.opts, value, "*");
}
void library(argument_pass& pass, const char*, const char* value) {
  // Joins the two arguments, so "-l m" is recorded as "-lm", the same text that joined_library
  // passes on unchanged.
  add_infile(pass.ctx.opts, concat(pass.ctx.strings, {"-l", value}), "*");
}
void joined_library(argument_pass& pass, const char* arg, const char*) {
  add_infile(pass.ctx.opts, arg, "*");
}
void system_root(argument_pass& pass, const char*, const char* value) {
  pass.ctx.opts.target_system_root = value;
  pass.ctx.opts.target_system_root_changed = 1;
}
// The value must not be null, so the second pass has to call option_value with
// switch_value_required set.
void language(argument_pass& pass, const char*, const char* value) {
  if (strcmp(value, "none") == 0) {
    pass.spec_lang = nullptr;
  } else {
    pass.spec_lang = value;
    // Notes how many inputs came before this "-x"; if the count is still the same later, no input
    // has followed it. "none" leaves the number as it was.
    pass.last_language_n_infiles = pass.ctx.opts.n_infiles;
  }
}

}  // namespace

// The table must have exactly n_driver_options rows: with fewer, the remaining rows would have
// null names, which matches() would hand to strcmp. A row marked SECOND_OWN_HANDLING needs its
// last field set; the other rows leave it null.
const driver_option driver_options[n_driver_options] = {
    {"-dumpspecs", FORM_EXACT, request_specs, SECOND_SKIPS, nullptr},
    {"-dumpversion", FORM_EXACT, request_version, SECOND_SKIPS, nullptr},
    {"-dumpmachine", FORM_EXACT, request_machine, SECOND_SKIPS, nullptr},
    {"-fversion", FORM_EXACT, request_version_notice, SECOND_SKIPS, nullptr},
    {"-fhelp", FORM_EXACT, ask_help, SECOND_SKIPS, nullptr},
    {"-ftarget-help", FORM_EXACT, ask_target_help, SECOND_SKIPS, nullptr},
    {"-pass-exit-codes", FORM_EXACT, pass_exit_codes, SECOND_SKIPS, nullptr},
    {"-print-search-dirs", FORM_EXACT, ask_search_dirs, SECOND_SKIPS, nullptr},
    {"-print-libtern-file-name", FORM_EXACT, ask_libtern_file_name, SECOND_SKIPS, nullptr},
    {"-print-file-name=", FORM_JOINED, ask_file_name, SECOND_SKIPS, nullptr},
    {"-print-prog-name=", FORM_JOINED, ask_prog_name, SECOND_SKIPS, nullptr},
    {"-print-multi-lib", FORM_EXACT, ask_multi_lib, SECOND_SKIPS, nullptr},
    {"-print-multi-directory", FORM_EXACT, ask_multi_directory, SECOND_SKIPS, nullptr},
    {"-print-multi-os-directory", FORM_EXACT, ask_multi_os_directory, SECOND_SKIPS, nullptr},
    {"-Wa,", FORM_JOINED, assembler_pieces, SECOND_SKIPS, nullptr},
    {"-Wp,", FORM_JOINED, preprocessor_pieces, SECOND_SKIPS, nullptr},
    {"+e", FORM_JOINED, nullptr, SECOND_OWN_HANDLING, switch_as_written},
    {"-Wl,", FORM_JOINED, nullptr, SECOND_OWN_HANDLING, linker_input_pieces},
    {"-Xlinker", FORM_SEPARATE, nullptr, SECOND_OWN_HANDLING, linker_input},
    {"-Xpreprocessor", FORM_SEPARATE, preprocessor_option, SECOND_SKIPS, nullptr},
    {"-Xassembler", FORM_SEPARATE, assembler_option, SECOND_SKIPS, nullptr},
    {"-l", FORM_SEPARATE, nullptr, SECOND_OWN_HANDLING, library},
    {"-l", FORM_JOINED, nullptr, SECOND_OWN_HANDLING, joined_library},
    {"-save-temps", FORM_EXACT, keep_temps, SECOND_OWN_SWITCH, nullptr},
    {"-save-temps=", FORM_JOINED, keep_temps_in, SECOND_OWN_HANDLING, save_temps_switch},
    {"-combine", FORM_EXACT, combine, SECOND_SWITCH, nullptr},
    {"-specs", FORM_SEPARATE, user_specs, SECOND_SKIPS, nullptr},
    {"-specs=", FORM_JOINED, joined_user_specs, SECOND_SKIPS, nullptr},
    {"-time", FORM_EXACT, report_times, SECOND_SKIPS, nullptr},
    {"-pipe", FORM_EXACT, use_pipes, SECOND_OWN_SWITCH, nullptr},
    {"-###", FORM_EXACT, verbose_only, SECOND_SKIPS, nullptr},
    {"--sysroot=", FORM_JOINED, nullptr, SECOND_OWN_HANDLING, system_root},
    {"-static-libtern", FORM_EXACT, nullptr, SECOND_OWN_SWITCH, nullptr},
    {"-shared-libtern", FORM_EXACT, nullptr, SECOND_OWN_SWITCH, nullptr},
    {"-B", FORM_JOINED_OR_SEPARATE, b_prefixes, SECOND_OWN_SWITCH, nullptr},
    {"-v", FORM_EXACT, verbose, SECOND_SWITCH, nullptr},
    {"-S", FORM_EXACT, compile_only, SECOND_SWITCH, nullptr},
    {"-c", FORM_EXACT, compile_only, SECOND_SWITCH, nullptr},
    {"-o", FORM_SWITCH_VALUE, names_output, SECOND_SWITCH, nullptr},
    {"-x", FORM_SWITCH_VALUE, nullptr, SECOND_OWN_HANDLING, language},
};

namespace {

bool matches(const driver_option& row, const char* arg) {
  // FORM_SEPARATE compares the whole argument because its value is a separate one. The remaining
  // forms accept any argument that begins with the name, so "-ofile" and "-o" both match the "-o"
  // row.
  if (row.form == FORM_EXACT || row.form == FORM_SEPARATE)
    return strcmp(arg, row.name) == 0;
  return strncmp(arg, row.name, strlen(row.name)) == 0;
}

// The next argument, consumed, or null when there is none.
const char* next_argument(int argc, char** argv, int* i) {
  return *i + 1 < argc ? argv[++*i] : nullptr;
}

}  // namespace

// Order decides between rows that share a name: "-l" alone stops at the separate row, while "-lm"
// fails the exact comparison there and goes on to the joined one.
const driver_option* find_driver_option(const char* arg) {
  for (const driver_option& row : driver_options)
    if (matches(row, arg))
      return &row;
  return nullptr;
}

// The argument must already match the row, since the name's length is skipped without a check. For
// "-Bdir" the value is "dir" and *i stays; for "-B" "dir" the rest is empty, so the next argument
// is taken and *i moves on by one.
const char* option_value(option_context& ctx, const driver_option& row, int argc, char** argv,
                         int* i, bool switch_value_required) {
  const char* rest = argv[*i] + strlen(row.name);
  const char* value = nullptr;
  bool required = true;
  switch (row.form) {
  case FORM_EXACT:
    return nullptr;
  case FORM_JOINED:
    // May be an empty string, as for a bare "-Wa,", but is not null.
    return rest;
  case FORM_SEPARATE:
    value = next_argument(argc, argv, i);
    break;
  case FORM_SWITCH_VALUE:
    // The one form whose value may be missing without an error here; the others keep required
    // true.
    required = switch_value_required;
    [[fallthrough]];
  case FORM_JOINED_OR_SEPARATE:
    value = *rest != '\0' ? rest : next_argument(argc, argv, i);
    break;
  }
  // Tests for null and not for emptiness, so an empty next argument is accepted as a value.
  if (value == nullptr && required)
    fatal(ctx.diag, "argument to '%s' is missing", row.name);
  return value;
}

}  // namespace tern
