#include "driver/run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/compilers.h"
#include "driver/context.h"
#include "driver/info_requests.h"
#include "driver/link_stage.h"
#include "driver/multilib.h"
#include "driver/specs_and_paths.h"
#include "driver/start_up.h"
#include "driver/ternspec.h"
#include "exec/output_guard.h"
#include "options/long_options.h"
#include "options/process_command.h"
#include "options/response_files.h"
#include "paths/prefixes.h"
#include "spec/eval.h"
#include "spec/specs.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/strings.h"
#include "tempfiles/temp_queues.h"

namespace tern {

namespace {

// The compiler of each input, and whether the inputs can go to one compilation.
void classify_inputs(driver_context& ctx) {
  ctx.run.combine_inputs = ctx.opts.combine_flag;
  ctx.run.lang_n_infiles = 0;
  for (int i = 0; i < ctx.opts.n_infiles; i++) {
    infile& in = ctx.opts.infiles[i];
    compiler* entry = lookup_compiler(ctx, in.name, strlen(in.name), in.language);
    if (entry && !entry->combinable)
      ctx.run.combine_inputs = 0;
    if (ctx.run.lang_n_infiles > 0 && entry != ctx.comp.input_file_compiler && in.language &&
        in.language[0] != '*') {
      in.incompiler = entry;
    } else if (entry) {
      ctx.run.lang_n_infiles++;
      ctx.comp.input_file_compiler = entry;
      in.incompiler = entry;
    } else {
      ctx.run.explicit_link_files[i] = 1;
      in.incompiler = nullptr;
    }
    in.compiled = 0;
    in.preprocessed = 0;
  }
}

// A "#Language" placeholder: the language is known but its compiler is not installed.
bool refuse_placeholder(driver_context& ctx, const compiler* entry) {
  if (entry->spec[0] != '#')
    return false;
  error(ctx.diag, "%s: %s compiler not installed on this system", ctx.comp.input_filename,
        entry->spec + 1);
  return true;
}

// With -combine -save-temps every input that needs it is preprocessed on
// its own, so that each keeps its own preprocessed file.
void combine_prepass(driver_context& ctx) {
  if (!ctx.opts.combine_flag || !ctx.opts.save_temps_flag)
    return;
  int saved_combine_inputs = ctx.run.combine_inputs;
  ctx.run.combine_inputs = 0;
  for (int i = 0; i < ctx.opts.n_infiles; i++) {
    infile& in = ctx.opts.infiles[i];
    ctx.comp.input_file_number = i;
    set_input(ctx, in.name);
    if (!in.incompiler || !in.incompiler->needs_preprocessing)
      continue;
    ctx.comp.input_file_compiler = in.incompiler;
    bool failed = refuse_placeholder(ctx, in.incompiler);
    if (!failed) {
      int value = do_spec(ctx, in.incompiler->spec);
      in.preprocessed = 1;
      if (ctx.eval.have_o_argbuf_index == 0)
        fatal(ctx.diag, "spec '%s' is invalid", in.incompiler->spec);
      in.name = ctx.eval.argbuf[ctx.eval.have_o_argbuf_index];
      in.incompiler = lookup_compiler(ctx, in.name, strlen(in.name), in.language);
      failed = value < 0;
    }
    if (failed) {
      delete_failure_queue(ctx.temps, ctx.exec.inputs, ctx.diag, ctx.opts.verbose_flag);
      ctx.diag.error_count++;
      break;
    }
    clear_failure_queue(ctx.temps);
  }
  ctx.run.combine_inputs = saved_combine_inputs;
}

void compile_inputs(driver_context& ctx) {
  for (int i = 0; i < ctx.opts.n_infiles; i++) {
    infile& in = ctx.opts.infiles[i];
    ctx.comp.input_file_number = i;
    set_input(ctx, in.name);
    if (in.compiled)
      continue;
    ctx.run.outfiles[i] = ctx.comp.input_filename;

    compiler* entry =
        ctx.run.combine_inputs
            ? in.incompiler
            : lookup_compiler(ctx, in.name, ctx.comp.input_filename_length, in.language);
    ctx.comp.input_file_compiler = entry;

    bool failed = false;
    if (!entry) {
      ctx.run.explicit_link_files[i] = 1;
    } else if (refuse_placeholder(ctx, entry)) {
      failed = true;
    } else {
      obstack& texts = ctx.text_obstack;
      char* mark = texts.object_size() == 0 ? texts.mark() : nullptr;
      char* copies_mark = ctx.eval_copies.mark();
      failed = do_spec(ctx, entry->spec) < 0;
      in.compiled = 1;
      // The argument texts of this input's commands, and the spec copies they were made from,
      // are done with once the commands have run; what outlives them (output names, queued
      // files, temporary names) was copied.
      if (mark && texts.object_size() == 0) {
        clear_args(ctx);
        texts.release(mark);
      }
      ctx.eval_copies.release(copies_mark);
    }
    if (failed) {
      delete_failure_queue(ctx.temps, ctx.exec.inputs, ctx.diag, ctx.opts.verbose_flag);
      ctx.diag.error_count++;
    }
    // The outputs of a successful compilation are kept.
    clear_failure_queue(ctx.temps);
  }
}

// Fatal when nothing was given to compile or link but the libraries the language adds.
void require_input_files(driver_context& ctx) {
  if (ctx.opts.n_infiles == ctx.opts.added_libraries)
    fatal(ctx.diag, "no input files");
}

// One output name and one "goes to the linker as it is" flag per input, all unset.
void allocate_outputs(driver_context& ctx) {
  size_t n_outfiles = static_cast<size_t>(ctx.opts.n_infiles) + lang_specific_extra_outfiles;
  ctx.run.outfiles.assign(n_outfiles, nullptr);
  ctx.run.explicit_link_files.assign(n_outfiles, 0);
}

// Fatal when "-o" with "-c" or "-S" would name the outputs of several compilations.
void check_single_output(driver_context& ctx) {
  if (!ctx.run.combine_inputs && ctx.opts.have_c && ctx.opts.have_o && ctx.run.lang_n_infiles > 1)
    fatal(ctx.diag, "cannot specify -o with -c or -S with multiple files");
}

// After an error the failure queue, then the always-delete queue.
void delete_run_files(driver_context& ctx) {
  if (ctx.diag.error_count)
    delete_failure_queue(ctx.temps, ctx.exec.inputs, ctx.diag, ctx.opts.verbose_flag);
  delete_temp_files(ctx.temps, ctx.diag, ctx.opts.verbose_flag);
}

// After the help that "-v" let the run go on from: where to report bugs.
void print_bug_report_note(driver_context& ctx) {
  if (ctx.opts.print_help_list) {
    printf("\nFor bug reporting instructions, please see:\n");
    printf("%s\n", bug_report_url);
  }
}

}  // namespace

int driver_main(driver_context& ctx, int argc, char** argv) {
  // Messages begin with the program's own name.
  set_program_name(ctx, argv[0]);
  // An interrupt ends the components, deletes what they began and the temporary files.
  install_interrupt_handlers(ctx);
  // The argument buffer of spec evaluation.
  alloc_args(ctx);
  // The library variant texts the specs and "-print-multi-lib" read.
  build_multilib_texts(ctx);
  // The components learn which driver runs them.
  setenv("GATHER_TERN", argv[0], 1);
  // Response files stand for their words everywhere the arguments are read.
  expand_response_files(ctx.options, &argc, &argv);
  // TERN_EXEC_PREFIX names the installation's library directory.
  read_exec_prefix_variable(ctx);
  // The version the specs' "%v" escapes give.
  set_compiler_version(ctx);
  // "-V VERSION" or "-b MACHINE" first: the process becomes that driver.
  reexecute_if_requested(ctx.options, argc, argv);
  // The installation's prefixes, then COMPILER_PATH (and LIBRARY_PATH for a native driver).
  add_initial_prefixes(ctx.paths, *ctx.host, ctx.spec_table.cross_compile, argv[0]);
  // "--long" options become their short forms.
  map_long_options(ctx.options, &argc, &argv);
  // The language's changes to the command line (none for C).
  lang_specific_driver(ctx, &argc, &argv, &ctx.opts.added_libraries);
  // First pass: the driver's own options (flags, pass-through texts, user specs, "-B").
  first_pass(ctx.options, argc, argv);
  // A "-dump..." or "--version" the first pass stopped at is answered, and the run ends.
  answer_dump_request(ctx);
  // "-save-temps" keeps the intermediate files, so "-pipe" is dropped, with a warning.
  drop_pipes_for_save_temps(ctx.options);
  // The standard prefixes, behind every "-B" directory.
  add_standard_prefixes(ctx.paths, *ctx.host);
  // Second pass: the switch and input records, in command-line order.
  second_pass(ctx.options, argc, argv);
  // Help goes to the compiler proper through one dummy input.
  replace_inputs_for_help(ctx.options);
  // The inputs' identities, for the check that no command overwrites one.
  record_input_identities(ctx.exec.inputs, ctx.opts);
  // The compilers table: the built-in languages and the installation's additions.
  init_compilers(ctx);
  // The machine and version directories the prefix searches add.
  set_machine_suffixes(ctx);
  // The installation's specs file or the built-in specs, then the override file.
  load_main_specs(ctx);
  // The configuration's default options and the driver's self specs.
  apply_default_and_self_specs(ctx);
  // The machine's program directory, for a native driver.
  add_md_exec_prefix(ctx);
  // The system root's suffixes, and the link spec that names the root.
  set_sysroot_suffixes(ctx);
  // The start-file prefixes the specs name, or the standard library directories.
  complete_startfile_prefixes(ctx);
  // The "-specs" files, in command-line order.
  read_user_specs(ctx);
  // TERN_EXEC_PREFIX gets the machine and version directory.
  extend_exec_prefix(ctx);
  // Every switch some spec mentions is valid.
  validate_spec_switches(ctx);
  // The library variant the switches select.
  choose_multilib_dir(ctx);
  // The other switches are reported as unrecognized.
  report_unrecognized_switches(ctx);
  // "-print-...", "--help" and "-v" answers; those that end the run exit.
  answer_information_requests(ctx);
  // A run with no input but the language's libraries ends here.
  require_input_files(ctx);
  // One output name, and whether it goes to the linker as it is, per input.
  allocate_outputs(ctx);
  // The compiler of each input, and whether the inputs go to one compilation.
  classify_inputs(ctx);
  // "-o" with "-c" or "-S" names one output, so it takes one input.
  check_single_output(ctx);
  // With "-combine -save-temps" each input is preprocessed on its own first.
  combine_prepass(ctx);
  // Every input through its compiler's commands.
  compile_inputs(ctx);
  // The link of the outputs, unless the options stop before it.
  link_stage(ctx);
  // The temporary files go; after an error, the outputs of the failed commands too.
  delete_run_files(ctx);
  // Help ends with where to report bugs.
  print_bug_report_note(ctx);
  // The status sums up the run.
  return exit_status(ctx.diag);
}

}  // namespace tern
