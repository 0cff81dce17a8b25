/*
 * Answers command-line questions about the driver itself, in two rounds. answer_dump_request
 * serves the request recorded by the first pass, while answer_information_requests comes once the
 * specs are read and prints from the search paths and multilib directories held in the context.
 * Answers that end the run leave through end_run, so when several are asked for in one round, only
 * the first in the order of the tests is printed. Help combined with -v, and the -v banner itself,
 * can instead let the run continue.
 */
#include "driver/info_requests.h"

#include <cstdio>
#include <cstring>

#include "driver/context.h"
#include "driver/multilib.h"
#include "paths/prefixes.h"
#include "spec/specs.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"

namespace tern {

namespace {

// Printed after the "--version" line.
const char version_notice[] =
    "This is tern, the command-line driver of a C cross-compiler for AVR microcontrollers.\n"
    "There is NO warranty; not even for MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.\n"
    "\n";

// An entry may span two output lines, so positions in this table count entries, not printed lines.
const char* const usage_lines[] = {
    "  -pass-exit-codes         Exit with highest error code from a phase\n",
    "  --help                   Display this information\n",
    "  --target-help            Display target specific command line options\n",
    "  (Use '-v --help' to display command line options of sub-processes)\n",
    "  -dumpspecs               Display all of the built in spec strings\n",
    "  -dumpversion             Display the version of the compiler\n",
    "  -dumpmachine             Display the compiler's target processor\n",
    "  -print-search-dirs       Display the directories in the compiler's search path\n",
    "  -print-libtern-file-name  Display the name of the compiler's companion library\n",
    "  -print-file-name=<lib>   Display the full path to library <lib>\n",
    "  -print-prog-name=<prog>  Display the full path to compiler component <prog>\n",
    "  -print-multi-directory   Display the root directory for versions of libtern\n",
    "  -print-multi-lib         Display the mapping between command line options and\n"
    "                           multiple library search directories\n",
    "  -print-multi-os-directory Display the relative path to OS libraries\n",
    "  -Wa,<options>            Pass comma-separated <options> on to the assembler\n",
    "  -Wp,<options>            Pass comma-separated <options> on to the preprocessor\n",
    "  -Wl,<options>            Pass comma-separated <options> on to the linker\n",
    "  -Xassembler <arg>        Pass <arg> on to the assembler\n",
    "  -Xpreprocessor <arg>     Pass <arg> on to the preprocessor\n",
    "  -Xlinker <arg>           Pass <arg> on to the linker\n",
    "  -combine                 Pass multiple source files to compiler at once\n",
    "  -save-temps              Do not delete intermediate files\n",
    "  -pipe                    Use pipes rather than intermediate files\n",
    "  -time                    Time the execution of each subprocess\n",
    "  -specs=<file>            Override built-in specs with the contents of <file>\n",
    "  -std=<standard>          Assume that the input sources are for <standard>\n",
    "  --sysroot=<directory>    Use <directory> as the root directory for headers\n"
    "                           for headers and libraries\n",
    "  -B <directory>           Add <directory> to the compiler's search paths\n",
    "  -b <machine>             Run tern for target <machine>, if installed\n",
    "  -V <version>             Run tern version number <version>, if installed\n",
    "  -v                       Display the programs invoked by the compiler\n",
    "  -###                     Like -v but options quoted and commands not executed\n",
    "  -E                       Preprocess only; do not compile, assemble or link\n",
    "  -S                       Compile only; do not assemble or link\n",
    "  -c                       Compile and assemble, but do not link\n",
    "  -o <file>                Place the output into <file>\n",
    "  -x <language>            Specify the language of the following input files\n"
    "                           Permissible languages include: c c++ assembler none\n"
    "                           'none' means revert to the default behavior of\n"
    "                           guessing the language based on the file's extension\n",
};
// A comma lost between two entries would silently join them into one string; the count would then
// drop to 36 and the build would stop here.
static_assert(sizeof usage_lines / sizeof usage_lines[0] == 37);
// Zero-based position of the entry that suggests '-v --help'. It has to move along with that entry
// when others are added or removed above it; the count check does not cover this.
constexpr int verbose_help_hint_line = 3;

// driver_exit does not return, which is what lets the answers built on this be declared noreturn.
[[noreturn]] void end_run(driver_context& ctx) { driver_exit(ctx.diag, 0); }

}  // namespace

void answer_dumpspecs(driver_context& ctx) {
  init_spec(ctx);
  print_specs(ctx);
  end_run(ctx);
}

void answer_dumpversion(driver_context& ctx) {
  printf("%s\n", version_number);
  end_run(ctx);
}

void answer_dumpmachine(driver_context& ctx) {
  printf("%s\n", spec_machine);
  end_run(ctx);
}

void answer_version(driver_context& ctx) {
  printf("%s (TERN) %s\n", ctx.diag.programname, version_string);
  fputs(version_notice, stdout);
  end_run(ctx);
}

// The cases need no break because each answer ends the process; if one ever returned, control
// would run on into the next answer.
void answer_dump_request(driver_context& ctx) {
  switch (ctx.opts.dump_request) {
  case DUMP_SPECS:
    answer_dumpspecs(ctx);
  case DUMP_VERSION:
    answer_dumpversion(ctx);
  case DUMP_MACHINE:
    answer_dumpmachine(ctx);
  case DUMP_VERSION_NOTICE:
    answer_version(ctx);
  default:
    return;
  }
}

void print_usage(driver_context& ctx) {
  printf("Usage: %s [options] file...\n", ctx.diag.programname);
  printf("Options:\n");
  int line = 0;
  // The counter is advanced in the left operand of ||, so it moves for each entry, printed or not.
  // With verbose_flag set, entry 3 is left out, since its advice to add -v has already been
  // followed.
  for (const char* text : usage_lines)
    if (line++ != verbose_help_hint_line || !ctx.opts.verbose_flag)
      fputs(text, stdout);
  printf("\nOptions starting with -g, -f, -m, -O, -W, or --param are automatically\n"
         " passed on to the various sub-processes invoked by %s.  In order to pass\n"
         " other options on to these processes the -W<letter> options must be used.\n",
         ctx.diag.programname);
}

void print_version_banner(driver_context& ctx) {
  notice("Target: %s\n", spec_machine);
  notice("Configured with: %s\n", configuration_arguments);
  notice("Thread model: %s\n", thread_model);
  const char* compiler_version = ctx.spec_table.compiler_version;
  // Only the part of version_string before its first blank is compared. With "1.2 beta", n is 2+1
  // = 3, so a compiler_version of "1.2" matches, while "1.20" agrees in those 3 characters but
  // fails the end test. That test reads compiler_version[n] only after n characters have matched,
  // so the index stays inside the string.
  size_t n = strcspn(version_string, " ");
  if (strncmp(version_string, compiler_version, n) == 0 && compiler_version[n] == '\0')
    notice("tern version %s\n", version_string);
  else
    notice("tern driver version %s executing tern version %s\n", version_string, compiler_version);
}

void answer_information_requests(driver_context& ctx) {
  option_state& opts = ctx.opts;
  path_state& paths = ctx.paths;
  if (opts.print_search_dirs) {
    // The prefix and suffix are printed with nothing between them, so any separator must already
    // be part of one of them.
    printf("install: %s%s\n", configured_exec_prefix, paths.machine_suffix);
    printf("programs: %s\n", build_search_list(paths, *ctx.host, paths.exec_prefixes, "", 0));
    printf("libraries: %s\n", build_search_list(paths, *ctx.host, paths.startfile_prefixes, "", 0));
    end_run(ctx);
  }
  if (opts.print_file_name) {
    printf("%s\n", find_file(ctx.paths, *ctx.host, ctx.multilib, opts.print_file_name));
    end_run(ctx);
  }
  if (opts.print_prog_name) {
    const char* found = find_a_file(paths, *ctx.host, paths.exec_prefixes, opts.print_prog_name,
                                    ACCESS_EXECUTE, nullptr);
    // A program that is not found is no error: its name is echoed as it was given, and the run
    // still ends with status 0.
    printf("%s\n", found ? found : opts.print_prog_name);
    end_run(ctx);
  }
  if (opts.print_multi_lib) {
    // With the built-in table and no extra switches, the avr3 variant prints as "avr3;@mmcu=avr3",
    // and avr2 is skipped because it differs only by the default switch.
    print_multilib_table(ctx);
    end_run(ctx);
  }
  if (opts.print_multi_directory) {
    // choose_multilib_dir stores no directory for the "." variant or when an exclusion holds, so
    // null stands for the top directory.
    printf("%s\n", ctx.multilib.multilib_dir ? ctx.multilib.multilib_dir : ".");
    end_run(ctx);
  }
  if (opts.print_multi_os_directory) {
    // Where a variant names no separate OS directory after a colon, choose_multilib_dir has
    // already copied multilib_dir here, so both requests print the same text.
    printf("%s\n", ctx.multilib.multilib_os_dir ? ctx.multilib.multilib_os_dir : ".");
    end_run(ctx);
  }
  if (opts.print_help_list) {
    print_usage(ctx);
    // With -v the run does not end after the usage text: it goes on to the banner below and, if
    // there are input files, to their processing.
    if (!opts.verbose_flag) {
      printf("\nFor bug reporting instructions, please see:\n");
      printf("%s.\n", bug_report_url);
      end_run(ctx);
    }
  }
  if (opts.verbose_flag) {
    print_version_banner(ctx);
    // A plain -v without inputs is a complete request; with inputs, the banner is only a preface
    // and the caller carries on.
    if (opts.n_infiles == 0)
      end_run(ctx);
  }
}

}  // namespace tern
