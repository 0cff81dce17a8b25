#include "options/process_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver/info_requests.h"
#include "driver/ternspec.h"
#include "options/long_options.h"
#include "options/option_context.h"
#include "options/options.h"
#include "options/pass_through.h"
#include "paths/prefixes.h"
#include "spec/specs.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/safe_ctype.h"
#include "support/signals.h"
#include "support/strings.h"

namespace tern {

namespace {

// This driver is not a preprocessor-only driver, so help requests do not
// reach the preprocessor options.
constexpr bool is_cpp_driver = false;

bool starts_with(const char* text, const char* prefix) {
  return strncmp(text, prefix, strlen(prefix)) == 0;
}

bool is_one_of(const char* text, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (strcmp(text, word) == 0)
      return true;
  return false;
}

// "-V..." or "-b..." with a machine name containing "-": a request to run
// another version or another target's driver.
bool asks_for_other_driver(const char* arg) {
  return arg[0] == '-' && (arg[1] == 'V' || (arg[1] == 'b' && strchr(arg + 2, '-') != nullptr));
}

// Replaces the process with the driver of the requested version and machine
// when the first argument asks for it; returns otherwise.
void reexecute_if_requested(option_context& ctx, int argc, char** argv) {
  if (argc < 2 || !asks_for_other_driver(argv[1]))
    return;
  const char* new_version = version_number;
  const char* new_machine = spec_machine;
  int pos = 1;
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
      fatal(ctx.driver, "'-%c' option must have argument", opt);
    }
    if (opt == 'V')
      new_version = value;
    else
      new_machine = value;
  }

  const char* progname = argv[0];
  const char* base = progname + strlen(progname);
  while (base != progname && !is_dir_separator(base[-1], *ctx.host))
    base--;
  const char* directory = ctx.save(progname, static_cast<size_t>(base - progname));
  const char* new_name = concat(ctx.strings, {directory, new_machine, "-tern-", new_version});

  std::vector<char*> new_argv;
  new_argv.reserve(static_cast<size_t>(argc - pos) + 2);
  new_argv.push_back(const_cast<char*>(new_name));
  for (int i = pos; i < argc; i++)
    new_argv.push_back(argv[i]);
  new_argv.push_back(nullptr);
  execvp(new_name, new_argv.data());
  fatal(ctx.driver, "couldn't run '%s': %s", new_name, xstrerror(errno));
}

// A "-B" value ending in "stageN/" names a build stage directory; the
// directory above it holds the headers of that build.
bool names_stage_directory(option_context& ctx, const char* value, size_t len) {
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
    value = concat(ctx.strings, {value, "/"});
    len++;
  }
  if (names_stage_directory(ctx, value, len)) {
    const char* dir = len == 7 ? "./" : ctx.save(value, len - 7);
    add_prefix(ctx.driver, ctx.paths.include_prefixes, dir, nullptr, PREFIX_PRIORITY_B_OPT, 0, 0);
  }
  add_prefix(ctx.driver, ctx.paths.exec_prefixes, value, nullptr, PREFIX_PRIORITY_B_OPT, 0, 0);
  add_prefix(ctx.driver, ctx.paths.startfile_prefixes, value, nullptr, PREFIX_PRIORITY_B_OPT, 0, 0);
  add_prefix(ctx.driver, ctx.paths.include_prefixes, value, nullptr, PREFIX_PRIORITY_B_OPT, 0, 0);
}

// The argument after argv[*i], consumed; fatal with the given message when
// there is none.
const char* take_argument(option_context& ctx, int argc, char** argv, int* i, const char* missing) {
  if (*i + 1 >= argc)
    fatal(ctx.driver, "%s", missing);
  return argv[++*i];
}

void add_help_option(option_context& ctx, const char* option) {
  size_t len = strlen(option);
  if (is_cpp_driver)
    add_preprocessor_option(ctx, option, len);
  add_assembler_option(ctx, option, len);
  add_linker_option(ctx, option, len);
}

struct record_counts {
  int switches = 0;
  int infiles = 0;
};

// Flags, pass-through options, user specs and "-B" prefixes, in
// command-line order; counts the records the second pass can make.
record_counts first_pass(option_context& ctx, int argc, char** argv) {
  option_state& o = ctx.opts;
  record_counts n;
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (strcmp(arg, "-dumpspecs") == 0) {
      answer_dumpspecs(ctx.driver);
    } else if (strcmp(arg, "-dumpversion") == 0) {
      answer_dumpversion(ctx.driver);
    } else if (strcmp(arg, "-dumpmachine") == 0) {
      answer_dumpmachine(ctx.driver);
    } else if (strcmp(arg, "-fversion") == 0) {
      answer_version(ctx.driver);
    } else if (strcmp(arg, "-fhelp") == 0) {
      o.print_help_list = 1;
      n.switches++;
      n.infiles++;
      add_help_option(ctx, "--help");
    } else if (strcmp(arg, "-ftarget-help") == 0) {
      o.target_help_flag = 1;
      n.switches++;
      n.infiles++;
      add_help_option(ctx, "--target-help");
    } else if (strcmp(arg, "-pass-exit-codes") == 0) {
      ctx.diag.pass_exit_codes = 1;
      n.switches++;
    } else if (strcmp(arg, "-print-search-dirs") == 0) {
      o.print_search_dirs = 1;
    } else if (strcmp(arg, "-print-libtern-file-name") == 0) {
      o.print_file_name = "libtern.a";
    } else if (starts_with(arg, "-print-file-name=")) {
      o.print_file_name = arg + strlen("-print-file-name=");
    } else if (starts_with(arg, "-print-prog-name=")) {
      o.print_prog_name = arg + strlen("-print-prog-name=");
    } else if (strcmp(arg, "-print-multi-lib") == 0) {
      o.print_multi_lib = 1;
    } else if (strcmp(arg, "-print-multi-directory") == 0) {
      o.print_multi_directory = 1;
    } else if (strcmp(arg, "-print-multi-os-directory") == 0) {
      o.print_multi_os_directory = 1;
    } else if (starts_with(arg, "-Wa,")) {
      add_comma_pieces(ctx, arg, add_assembler_option);
    } else if (starts_with(arg, "-Wp,")) {
      add_comma_pieces(ctx, arg, add_preprocessor_option);
    } else if (starts_with(arg, "+e")) {
      n.switches++;
    } else if (starts_with(arg, "-Wl,")) {
      for (const char* p = arg + 3; (p = strchr(p, ',')) != nullptr; p++)
        n.infiles++;
    } else if (strcmp(arg, "-Xlinker") == 0) {
      take_argument(ctx, argc, argv, &i, "argument to '-Xlinker' is missing");
      n.infiles++;
    } else if (strcmp(arg, "-Xpreprocessor") == 0) {
      const char* value =
          take_argument(ctx, argc, argv, &i, "argument to '-Xpreprocessor' is missing");
      add_preprocessor_option(ctx, value, strlen(value));
    } else if (strcmp(arg, "-Xassembler") == 0) {
      const char* value =
          take_argument(ctx, argc, argv, &i, "argument to '-Xassembler' is missing");
      add_assembler_option(ctx, value, strlen(value));
    } else if (strcmp(arg, "-l") == 0) {
      take_argument(ctx, argc, argv, &i, "argument to '-l' is missing");
      n.infiles++;
    } else if (starts_with(arg, "-l")) {
      n.infiles++;
    } else if (strcmp(arg, "-save-temps") == 0) {
      o.save_temps_flag = 1;
      n.switches++;
    } else if (strcmp(arg, "-combine") == 0) {
      o.combine_flag = 1;
      n.switches++;
    } else if (strcmp(arg, "-specs") == 0) {
      o.user_specs.push_back(take_argument(ctx, argc, argv, &i, "argument to '-specs' is missing"));
    } else if (starts_with(arg, "-specs=")) {
      if (arg[7] == '\0')
        fatal(ctx.driver, "argument to '-specs=' is missing");
      o.user_specs.push_back(arg + 7);
    } else if (strcmp(arg, "-time") == 0) {
      o.report_times = 1;
    } else if (strcmp(arg, "-pipe") == 0) {
      o.use_pipes = 1;
      n.switches++;
    } else if (strcmp(arg, "-###") == 0) {
      o.verbose_only_flag++;
      o.verbose_flag++;
    } else if (arg[0] == '-' && arg[1] != '\0') {
      const char* p = arg + 1;
      char c = p[0];
      if (c == 'V' || (c == 'b' && strchr(p + 1, '-') != nullptr))
        fatal(ctx.driver, "'-%c' must come at the start of the command line", c);
      if (c == 'B') {
        const char* value = p + 1;
        if (*value == '\0')
          value = take_argument(ctx, argc, argv, &i, "argument to '-B' is missing");
        add_b_option_prefixes(ctx, value);
        n.switches++;
      } else if (c == 'v') {
        n.switches++;
        if (p[1] == '\0')
          o.verbose_flag++;
      } else if ((c == 'S' || c == 'c') && p[1] == '\0') {
        o.have_c = 1;
        n.switches++;
      } else {
        if (c == 'o')
          o.have_o = 1;
        n.switches++;
        // A missing argument is reported by the second pass.
        i += switch_arity(p);
      }
    } else {
      n.infiles++;
    }
  }
  return n;
}

void add_switch(option_context& ctx, const char* part1, const char** args) {
  ctx.opts.switches.push_back({part1, args, SWITCH_UNDECIDED, 0, 0});
  ctx.opts.n_switches = static_cast<int>(ctx.opts.switches.size());
}

const char** new_args(option_context& ctx, const char* arg) {
  ctx.opts.switch_args.push_back({arg, nullptr});
  return ctx.opts.switch_args.back().data();
}

// A switch record for argv[*i] ("-" and at least one character), with the
// separate argument it consumes.
void store_switch(option_context& ctx, int argc, char** argv, int* i) {
  const char* p = argv[*i] + 1;
  const char* part1 = p;
  const char** args = nullptr;
  const char* need_spaces = ctx.spec_table.switches_need_spaces;
  if (switch_arity(p)) {
    if (*i + 1 >= argc)
      fatal(ctx.driver, "argument to '-%s' is missing", p);
    args = new_args(ctx, argv[++*i]);
  } else if (need_spaces != nullptr && strchr(need_spaces, p[0]) != nullptr) {
    part1 = ctx.save(p, 1);
    args = new_args(ctx, ctx.save(p + 1));
  }
  add_switch(ctx, part1, args);
  // Switches the driver understands itself; no spec needs to mention them.
  if (is_one_of(p, {"save-temps", "static-libtern", "shared-libtern", "pipe"}) || part1[0] == 'B')
    ctx.opts.switches.back().validated = 1;
}

// Switch and input records in command-line order, and the "-x" language.
void second_pass(option_context& ctx, int argc, char** argv) {
  option_state& o = ctx.opts;
  const char* spec_lang = nullptr;
  int last_language_n_infiles = -1;
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (starts_with(arg, "-Wa,") || starts_with(arg, "-Wp,")) {
      continue;
    } else if (is_one_of(arg, {"-pass-exit-codes", "-print-search-dirs", "-print-libtern-file-name",
                               "-print-multi-lib", "-print-multi-directory",
                               "-print-multi-os-directory", "-ftarget-help", "-fhelp"})) {
      continue;
    } else if (starts_with(arg, "-print-file-name=") || starts_with(arg, "-print-prog-name=")) {
      continue;
    } else if (starts_with(arg, "--sysroot=")) {
      o.target_system_root = arg + strlen("--sysroot=");
      o.target_system_root_changed = 1;
    } else if (starts_with(arg, "+e")) {
      add_switch(ctx, arg, nullptr);
    } else if (starts_with(arg, "-Wl,")) {
      add_linker_input_pieces(ctx, arg);
    } else if (strcmp(arg, "-Xlinker") == 0) {
      add_infile(ctx.opts, take_argument(ctx, argc, argv, &i, "argument to '-Xlinker' is missing"),
                 "*");
    } else if (strcmp(arg, "-Xassembler") == 0 || strcmp(arg, "-Xpreprocessor") == 0) {
      i++;
    } else if (strcmp(arg, "-l") == 0) {
      const char* library = take_argument(ctx, argc, argv, &i, "argument to '-l' is missing");
      add_infile(ctx.opts, concat(ctx.strings, {"-l", library}), "*");
    } else if (starts_with(arg, "-l")) {
      add_infile(ctx.opts, arg, "*");
    } else if (strcmp(arg, "-specs") == 0) {
      i++;
    } else if (starts_with(arg, "-specs=") || strcmp(arg, "-time") == 0 ||
               strcmp(arg, "-###") == 0) {
      continue;
    } else if (arg[0] == '-' && arg[1] == 'x') {
      const char* lang = arg + 2;
      if (*lang == '\0')
        lang = take_argument(ctx, argc, argv, &i, "argument to '-x' is missing");
      if (strcmp(lang, "none") == 0) {
        spec_lang = nullptr;
      } else {
        spec_lang = lang;
        last_language_n_infiles = o.n_infiles;
      }
    } else if (arg[0] == '-' && arg[1] != '\0') {
      store_switch(ctx, argc, argv, &i);
    } else if (strcmp(arg, "-") == 0) {
      add_infile(ctx.opts, arg, spec_lang);
    } else if (access(arg, F_OK) != 0) {
      perror_with_name(ctx.driver, arg);
      ctx.diag.error_count++;
    } else {
      add_infile(ctx.opts, arg, spec_lang);
    }
  }
  if (o.n_infiles == last_language_n_infiles && spec_lang != nullptr)
    error(ctx.driver, "warning: '-x %s' after last input file has no effect", spec_lang);
}

// Help goes to the compiler proper through one dummy input and the help
// switches, whatever else was given.
void replace_inputs_for_help(option_context& ctx) {
  option_state& o = ctx.opts;
  if (!o.target_help_flag && !o.print_help_list)
    return;
  o.infiles.clear();
  o.n_infiles = 0;
  add_infile(ctx.opts, "help-dummy", "c");
  if (o.target_help_flag)
    add_switch(ctx, "--target-help", nullptr);
  if (o.print_help_list)
    add_switch(ctx, "--help", nullptr);
}

}  // namespace

int letter_option_arity(char c) { return c != '\0' && strchr("DUoeTuImxLAVBb", c) != nullptr; }

int word_option_arity(const char* text) {
  return is_one_of(text, {"Tdata", "Ttext", "Tbss", "include", "imacros", "aux-info", "idirafter",
                          "iprefix", "iwithprefix", "iwithprefixbefore", "iquote", "isystem",
                          "isysroot", "-param", "specs", "MF", "MT", "MQ"});
}

int switch_arity(const char* p) {
  if (letter_option_arity(p[0]) && p[1] == '\0')
    return 1;
  return word_option_arity(p);
}

void add_infile(option_state& opts, const char* name, const char* language) {
  opts.infiles.push_back({name, language, nullptr, 0, 0});
  opts.n_infiles = static_cast<int>(opts.infiles.size());
}

void process_command(option_context& ctx, int argc, char** argv) {
  option_state& o = ctx.opts;
  const char* env_prefix = getenv("TERN_EXEC_PREFIX");
  ctx.paths.tern_exec_prefix = env_prefix ? ctx.save(env_prefix) : nullptr;
  o.switches.clear();
  o.n_switches = 0;
  o.infiles.clear();
  o.n_infiles = 0;
  o.added_libraries = 0;

  ctx.spec_table.compiler_version = ctx.save(version_string, strcspn(version_string, " "));

  reexecute_if_requested(ctx, argc, argv);
  add_initial_prefixes(ctx.driver, argv[0]);
  map_long_options(ctx, &argc, &argv);
  lang_specific_driver(ctx.driver, &argc, &argv, &o.added_libraries);

  record_counts counts = first_pass(ctx, argc, argv);

  if (o.save_temps_flag && o.use_pipes) {
    error(ctx.driver, "warning: -pipe ignored because -save-temps specified");
    o.use_pipes = 0;
  }

  add_standard_prefixes(ctx.driver);

  // The help records may come on top of what the arguments count.
  o.switches.reserve(static_cast<size_t>(counts.switches) + 2);
  o.infiles.reserve(static_cast<size_t>(counts.infiles) + 1);
  second_pass(ctx, argc, argv);
  replace_inputs_for_help(ctx);
}

}  // namespace tern
