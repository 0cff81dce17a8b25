#include "driver/run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/compilers.h"
#include "driver/context.h"
#include "driver/info_requests.h"
#include "driver/link_stage.h"
#include "driver/multilib.h"
#include "driver/ternspec.h"
#include "exec/output_guard.h"
#include "options/process_command.h"
#include "options/response_files.h"
#include "paths/prefixes.h"
#include "spec/eval.h"
#include "spec/groups.h"
#include "spec/specs.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/strings.h"
#include "support/xmalloc.h"
#include "tempfiles/temp_queues.h"

namespace tern {

namespace {

// Marks the switches named by every group and %< of one spec text.
void validate_switches_from_spec(driver_context& ctx, const char* spec) {
  const char* p = spec;
  char c;
  while ((c = *p++))
    if (c == '%' && (*p == '{' || *p == '<' || (*p == 'W' && *++p == '{')))
      p = validate_switches(ctx, p + 1);
}

// The installation's specs file, or the built-in specs; then the override
// file in the machine subdirectory of the library directory.
void load_main_specs(driver_context& ctx) {
  const char* specs_file = find_a_file(ctx, ctx.paths.startfile_prefixes, "specs", ACCESS_READ, 0);
  if (specs_file && strcmp(specs_file, "specs") != 0)
    read_specs(ctx, specs_file, 1);
  else
    init_spec(ctx);

  const char* dir =
      ctx.paths.tern_exec_prefix ? ctx.paths.tern_exec_prefix : configured_exec_prefix;
  const char* override = concat(ctx.strings, {dir, ctx.paths.just_machine_suffix, "specs"});
  if (access(override, R_OK) == 0)
    read_specs(ctx, override, 1);
}

// A sysroot suffix spec gives at most one word; returns that word or null.
const char* sysroot_suffix(driver_context& ctx, const char* spec, const char* message) {
  if (*spec == '\0' || do_spec_2(ctx, spec) != 0)
    return nullptr;
  if (ctx.eval.argbuf_index > 1) {
    error(ctx, "%s", message);
    return nullptr;
  }
  if (ctx.eval.argbuf_index == 1)
    return ctx.save(ctx.eval.argbuf[0]);
  return nullptr;
}

void complete_startfile_prefixes(driver_context& ctx) {
  spec_table_state& t = ctx.spec_table;
  path_state& paths = ctx.paths;
  if (*t.startfile_prefix_spec != 0 && do_spec_2(ctx, t.startfile_prefix_spec) == 0 &&
      do_spec_1(ctx, " ", 0, nullptr) == 0) {
    for (int i = 0; i < ctx.eval.argbuf_index; i++)
      add_sysrooted_prefix(ctx, paths.startfile_prefixes, ctx.eval.argbuf[i], "HOSTKIT",
                           PREFIX_PRIORITY_LAST, 0, 1);
    return;
  }
  bool native = *t.cross_compile == '0';
  if (!native && !ctx.opts.target_system_root)
    return;
  if (*t.md_startfile_prefix)
    add_sysrooted_prefix(ctx, paths.startfile_prefixes, t.md_startfile_prefix, "TERN",
                         PREFIX_PRIORITY_LAST, 0, 1);
  if (*t.md_startfile_prefix_1)
    add_sysrooted_prefix(ctx, paths.startfile_prefixes, t.md_startfile_prefix_1, "TERN",
                         PREFIX_PRIORITY_LAST, 0, 1);
  if (native) {
    if (paths.tern_exec_prefix)
      add_prefix(ctx, paths.startfile_prefixes,
                 concat(ctx.strings, {paths.tern_exec_prefix, paths.machine_suffix,
                                      configured_startfile_prefix}),
                 nullptr, PREFIX_PRIORITY_LAST, 0, 1);
    add_prefix(ctx, paths.startfile_prefixes,
               concat(ctx.strings,
                      {configured_exec_prefix, paths.machine_suffix, configured_startfile_prefix}),
               nullptr, PREFIX_PRIORITY_LAST, 0, 1);
  }
  add_sysrooted_prefix(ctx, paths.startfile_prefixes, "/lib/", "HOSTKIT", PREFIX_PRIORITY_LAST, 0,
                       1);
  add_sysrooted_prefix(ctx, paths.startfile_prefixes, "/usr/lib/", "HOSTKIT", PREFIX_PRIORITY_LAST,
                       0, 1);
}

// Steps between the scan and the information requests: specs, prefixes,
// validation and the library variant.
void load_specs_and_paths(driver_context& ctx) {
  init_compilers(ctx);
  ctx.paths.machine_suffix = concat(ctx.strings, {spec_machine, "/", version_number, "/"});
  ctx.paths.just_machine_suffix = concat(ctx.strings, {spec_machine, "/"});

  load_main_specs(ctx);

  for (const default_spec& ds : option_default_specs)
    do_option_spec(ctx, ds.name, ds.spec);
  for (const char* self_spec : driver_self_specs)
    do_self_spec(ctx, self_spec);

  spec_table_state& t = ctx.spec_table;
  if (*t.cross_compile == '0' && *t.md_exec_prefix)
    add_prefix(ctx, ctx.paths.exec_prefixes, t.md_exec_prefix, "TERN", PREFIX_PRIORITY_LAST, 0, 0);

  if (const char* suffix = sysroot_suffix(ctx, t.sysroot_suffix_spec,
                                          "spec failure: more than one arg to SYSROOT_SUFFIX_SPEC"))
    ctx.paths.target_sysroot_suffix = suffix;

  if (ctx.opts.target_system_root)
    set_spec(ctx, "link", concat(ctx.strings, {"%(sysroot_spec) ", t.link_spec}));

  if (const char* suffix =
          sysroot_suffix(ctx, t.sysroot_hdrs_suffix_spec,
                         "spec failure: more than one arg to SYSROOT_HEADERS_SUFFIX_SPEC"))
    ctx.paths.target_sysroot_hdrs_suffix = suffix;

  complete_startfile_prefixes(ctx);

  for (const char* name : ctx.opts.user_specs) {
    const char* path = find_a_file(ctx, ctx.paths.startfile_prefixes, name, ACCESS_READ, 0);
    read_specs(ctx, path ? path : name, 0);
  }

  if (ctx.paths.tern_exec_prefix)
    ctx.paths.tern_exec_prefix =
        concat(ctx.strings, {ctx.paths.tern_exec_prefix, spec_machine, "/", version_number, "/"});

  validate_spec_switches(ctx);
  choose_multilib_dir(ctx);

  for (int i = 0; i < ctx.opts.n_switches; i++)
    if (!ctx.opts.switches[i].validated)
      error(ctx, "unrecognized option '-%s'", ctx.opts.switches[i].part1);
}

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
  error(ctx, "%s: %s compiler not installed on this system", ctx.comp.input_filename,
        entry->spec + 1);
  return true;
}

// With -combine -save-temps every input that needs it is preprocessed on
// its own, so that each keeps its own preprocessed file.
void combine_prepass(driver_context& ctx) {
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
        fatal(ctx, "spec '%s' is invalid", in.incompiler->spec);
      in.name = ctx.eval.argbuf[ctx.eval.have_o_argbuf_index];
      in.incompiler = lookup_compiler(ctx, in.name, strlen(in.name), in.language);
      failed = value < 0;
    }
    if (failed) {
      delete_failure_queue(ctx);
      ctx.diag.error_count++;
      break;
    }
    clear_failure_queue(ctx);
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
      delete_failure_queue(ctx);
      ctx.diag.error_count++;
    }
    // The outputs of a successful compilation are kept.
    clear_failure_queue(ctx);
  }
}

}  // namespace

void validate_spec_switches(driver_context& ctx) {
  for (const compiler& entry : ctx.comp.compilers) {
    if (!entry.spec)
      break;
    validate_switches_from_spec(ctx, entry.spec);
  }
  for (spec_list* sl = ctx.spec_table.specs; sl; sl = sl->next)
    validate_switches_from_spec(ctx, spec_value(sl));
  validate_switches_from_spec(ctx, ctx.spec_table.link_command_spec);
}

int driver_main(driver_context& ctx, int argc, char** argv) {
  ctx.diag.programname = compute_programname(argv[0]);
  xmalloc_set_program_name(ctx.diag.programname);
  install_interrupt_handlers(ctx);
  alloc_args(ctx);
  build_multilib_texts(ctx);
  setenv("GATHER_TERN", argv[0], 1);

  // Response files stand for their words everywhere the arguments are read.
  expand_response_files(ctx.options, &argc, &argv);
  process_command(ctx.options, argc, argv);
  record_input_identities(ctx);
  load_specs_and_paths(ctx);
  answer_information_requests(ctx);

  if (ctx.opts.n_infiles == ctx.opts.added_libraries)
    fatal(ctx, "no input files");

  size_t n_outfiles = static_cast<size_t>(ctx.opts.n_infiles) + lang_specific_extra_outfiles;
  ctx.run.outfiles.assign(n_outfiles, nullptr);
  ctx.run.explicit_link_files.assign(n_outfiles, 0);

  classify_inputs(ctx);
  if (!ctx.run.combine_inputs && ctx.opts.have_c && ctx.opts.have_o && ctx.run.lang_n_infiles > 1)
    fatal(ctx, "cannot specify -o with -c or -S with multiple files");

  if (ctx.opts.combine_flag && ctx.opts.save_temps_flag)
    combine_prepass(ctx);
  compile_inputs(ctx);
  link_stage(ctx);

  if (ctx.diag.error_count)
    delete_failure_queue(ctx);
  delete_temp_files(ctx);

  if (ctx.opts.print_help_list) {
    printf("\nFor bug reporting instructions, please see:\n");
    printf("%s\n", bug_report_url);
  }
  return exit_status(ctx);
}

}  // namespace tern
