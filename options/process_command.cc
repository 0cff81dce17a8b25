/*
 * Reads the command line into the option state in two walks over the argument vector. first_pass
 * runs the early handlers of the driver's own options and stops once a dump request is set;
 * second_pass records the switches and inputs. Both move their index past separate arguments, so
 * that a value is not read as an option. reexecute_if_requested deals with "-V" and "-b" requests
 * at the front, which first_pass rejects when it meets them. replace_inputs_for_help has to follow
 * second_pass, because it discards the inputs gathered there.
 */
#include "options/process_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "options/driver_options.h"
#include "options/option_context.h"
#include "options/options.h"
#include "options/pass_through.h"
#include "spec/specs.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/safe_ctype.h"
#include "support/signals.h"
#include "support/strings.h"

namespace tern {

namespace {

bool is_one_of(const char* text, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (strcmp(text, word) == 0)
      return true;
  return false;
}

// "-V..." or "-b..." with a machine name containing "-": a request to run
// another version or another target's driver.
bool asks_for_other_driver(const char* arg) {
  // "-bavr-x" qualifies, while "-bavr" and a bare "-b" do not; a bare "-V" does.
  return arg[0] == '-' && (arg[1] == 'V' || (arg[1] == 'b' && strchr(arg + 2, '-') != nullptr));
}

const char** new_args(option_context& ctx, const char* arg) {
  // A deque leaves its elements in place when it grows at the end, so the args pointers in earlier
  // switch records stay valid.
  ctx.opts.switch_args.push_back({arg, nullptr});
  return ctx.opts.switch_args.back().data();
}

// A switch record for argv[*i] ("-" and at least one character), with the
// separate argument it consumes; own: the driver understands it itself, so no spec needs to
// mention it.
void store_switch(option_context& ctx, int argc, char** argv, int* i, bool own) {
  const char* p = argv[*i] + 1;
  const char* part1 = p;
  const char** args = nullptr;
  const char* need_spaces = ctx.spec_table.switches_need_spaces;
  // Tested before the letter list, so "-Tdata" takes the next element even if "T" is in that list.
  if (switch_arity(p)) {
    if (*i + 1 >= argc)
      fatal(ctx.diag, "argument to '-%s' is missing", p);
    args = new_args(ctx, argv[++*i]);
  } else if (need_spaces != nullptr && strchr(need_spaces, p[0]) != nullptr) {
    // Splits off a joined value: with "L" in the list, "-Ldir" is stored as "L" with the argument
    // "dir".
    part1 = ctx.save(p, 1);
    args = new_args(ctx, ctx.save(p + 1));
  }
  add_switch(ctx.opts, part1, args);
  if (own)
    ctx.opts.switches.back().validated = 1;
}

}  // namespace

void reexecute_if_requested(option_context& ctx, int argc, char** argv) {
  if (argc < 2 || !asks_for_other_driver(argv[1]))
    return;
  const char* new_version = version_number;
  const char* new_machine = spec_machine;
  int pos = 1;
  // A repeated option overrides the earlier value. "-V1.2" uses one element and "-V 1.2" two; pos
  // ends at the first argument to hand on.
  while (pos < argc && asks_for_other_driver(argv[pos])) {
    char opt = argv[pos][1];
    const char* value;
    if (argv[pos][2] != '\0') {
      value = argv[pos] + 2;
      pos += 1;
    } else if (pos + 1 < argc) {
      value = argv[pos + 1];
      pos += 2;
    } else {
      fatal(ctx.diag, "'-%c' option must have argument", opt);
    }
    if (opt == 'V')
      new_version = value;
    else
      new_machine = value;
  }

  const char* progname = argv[0];
  // The directory keeps its trailing separator: "/usr/bin/tern" gives "/usr/bin/". A bare program
  // name gives an empty directory, which leaves execvp to search PATH.
  const char* base = progname + strlen(progname);
  while (base != progname && !is_dir_separator(base[-1], *ctx.host))
    base--;
  const char* directory = ctx.save(progname, static_cast<size_t>(base - progname));
  const char* new_name = concat(ctx.strings, {directory, new_machine, "-tern-", new_version});

  std::vector<char*> new_argv;
  // Room for the remaining arguments, the new program name and the null.
  new_argv.reserve(static_cast<size_t>(argc - pos) + 2);
  new_argv.push_back(const_cast<char*>(new_name));
  for (int i = pos; i < argc; i++)
    new_argv.push_back(argv[i]);
  new_argv.push_back(nullptr);
  // execvp returns only when it fails, so the line after it is reached only with errno set.
  execvp(new_name, new_argv.data());
  fatal(ctx.diag, "couldn't run '%s': %s", new_name, xstrerror(errno));
}

void first_pass(option_context& ctx, int argc, char** argv) {
  argument_pass pass{ctx};
  for (int i = 1; i < argc && ctx.opts.dump_request == DUMP_NONE; i++) {
    const char* arg = argv[i];
    // Values of earlier options have been stepped over by now, so only an argument in option
    // position is refused.
    if (asks_for_other_driver(arg))
      fatal(ctx.diag, "'-%c' must come at the start of the command line", arg[1]);
    const driver_option* row = find_driver_option(arg);
    if (row == nullptr) {
      // A missing argument of a switch is reported by the second pass.
      if (arg[0] == '-' && arg[1] != '\0')
        i += switch_arity(arg + 1);
      continue;
    }
    const char* value = option_value(ctx, *row, argc, argv, &i, false);
    if (row->first)
      row->first(pass, arg, value);
  }
}

void drop_pipes_for_save_temps(option_context& ctx) {
  // Saving temporaries wins over pipes. The message is only a warning, so the error count is not
  // raised here.
  if (ctx.opts.save_temps_flag && ctx.opts.use_pipes) {
    error(ctx.diag, "warning: -pipe ignored because -save-temps specified");
    ctx.opts.use_pipes = 0;
  }
}

void second_pass(option_context& ctx, int argc, char** argv) {
  option_state& o = ctx.opts;
  // At most one switch record an argument, and the help records.
  o.switches.reserve(static_cast<size_t>(argc) + 2);
  // Just a starting capacity: add_linker_input_pieces can add several inputs for one argument.
  o.infiles.reserve(static_cast<size_t>(argc) + 1);
  argument_pass pass{ctx};
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    const driver_option* row = find_driver_option(arg);
    // The value is consumed even if the row has no handler, so the loop does not mistake it for a
    // switch or an input.
    if (row && (row->second == SECOND_SKIPS || row->second == SECOND_OWN_HANDLING)) {
      const char* value = option_value(ctx, *row, argc, argv, &i, true);
      if (row->own_handling)
        row->own_handling(pass, arg, value);
    } else if (arg[0] == '-' && arg[1] != '\0') {
      store_switch(ctx, argc, argv, &i, row && row->second == SECOND_OWN_SWITCH);
    } else if (strcmp(arg, "-") == 0) {
      // A lone "-" is accepted without looking for a file of that name.
      add_infile(o, arg, pass.spec_lang);
    } else if (access(arg, F_OK) != 0) {
      // The name is not recorded, but the loop goes on, so further missing files are reported in
      // the same run.
      perror_with_name(ctx.diag, arg);
      ctx.diag.error_count++;
    } else {
      add_infile(o, arg, pass.spec_lang);
    }
  }
  // Equal counts mean that no input was added after the noted number, so the language still in
  // force applied to nothing.
  if (o.n_infiles == pass.last_language_n_infiles && pass.spec_lang != nullptr)
    error(ctx.diag, "warning: '-x %s' after last input file has no effect", pass.spec_lang);
}

void replace_inputs_for_help(option_context& ctx) {
  option_state& o = ctx.opts;
  if (!o.target_help_flag && !o.print_help_list)
    return;
  o.infiles.clear();
  o.n_infiles = 0;
  // Added directly, without the file check in second_pass, so no file of this name has to exist.
  add_infile(o, "help-dummy", "c");
  if (o.target_help_flag)
    add_switch(o, "--target-help", nullptr);
  if (o.print_help_list)
    add_switch(o, "--help", nullptr);
}

// The null is excluded first because strchr would find it at the end of the list.
int letter_option_arity(char c) { return c != '\0' && strchr("DUoeTuImxLAVBb", c) != nullptr; }

int word_option_arity(const char* text) {
  // Whole words are compared, so "includex" takes no argument. "-param" is "--param" without its
  // first "-".
  return is_one_of(text, {"Tdata", "Ttext", "Tbss", "include", "imacros", "aux-info", "idirafter",
                          "iprefix", "iwithprefix", "iwithprefixbefore", "iquote", "isystem",
                          "isysroot", "-param", "specs", "MF", "MT", "MQ"});
}

// p is the switch without its leading "-". "o" takes the next element; "ofile" carries its value
// already and gives 0.
int switch_arity(const char* p) {
  if (letter_option_arity(p[0]) && p[1] == '\0')
    return 1;
  return word_option_arity(p);
}

// Keeps the pointers and copies no text, so name and language must outlive the record.
void add_infile(option_state& opts, const char* name, const char* language) {
  opts.infiles.push_back({name, language, nullptr, 0, 0});
  opts.n_infiles = static_cast<int>(opts.infiles.size());
}

void add_switch(option_state& opts, const char* part1, const char** args) {
  // New records start undecided and not validated; the count is then taken from the vector, so the
  // two agree.
  opts.switches.push_back({part1, args, SWITCH_UNDECIDED, 0, 0});
  opts.n_switches = static_cast<int>(opts.switches.size());
}

}  // namespace tern
