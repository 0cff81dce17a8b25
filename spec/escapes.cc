/*
 * Carries out one percent escape at a time for the spec evaluator: do_escape switches on the
 * letter and most of the work sits in small helpers. Output takes one of three ways: text grown
 * straight onto the pending argument, text or nested specs sent back through do_spec_1, or whole
 * arguments handed to store_arg. Some escapes produce no text and only leave state in the context
 * for later steps, such as the per-argument flags, the suffix substitution or a cleared output
 * file. A nonzero result from a nested evaluation is passed up as a nonzero result here, so that
 * the enclosing evaluation ends too.
 */
#include "spec/escapes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "driver/context.h"
#include "options/pass_through.h"
#include "paths/prefixes.h"
#include "spec/eval.h"
#include "spec/groups.h"
#include "spec/spec_functions.h"
#include "spec/specs.h"
#include "spec/temp_names.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "tempfiles/temp_queues.h"

namespace tern {

namespace {

void add_text(driver_context& ctx, const char* text, size_t length) {
  // Leaves arg_going as it was; add_going is the variant that also marks an argument as under way.
  ctx.text_obstack.grow(text, length);
}

void add_going(driver_context& ctx, const char* text, size_t length) {
  add_text(ctx, text, length);
  // Text grown directly onto the obstack bypasses do_spec_1, so the flag has to be set here.
  ctx.eval.arg_going = 1;
}

// Literal additions and argument ends go through the evaluator so that the
// end-of-text rule inside spec functions applies to them as well.
int add_literally(driver_context& ctx, const char* text) {
  return do_spec_1(ctx, text, 1, nullptr);
}

// With inswitch 0 a blank is a separator, so this closes the pending argument; with 1 it would
// become part of the text.
int end_argument(driver_context& ctx) { return do_spec_1(ctx, " ", 0, nullptr); }

int evaluate(driver_context& ctx, const char* spec) {
  // A null spec counts as empty text, so callers can pass optional table entries unchecked.
  return do_spec_1(ctx, spec ? spec : "", 0, nullptr);
}

// Each option is one argument, never split at its blanks.
int pass_options(driver_context& ctx, const std::vector<const char*>& options) {
  for (size_t i = 0; i < options.size(); i++) {
    if (int value = add_literally(ctx, options[i]))
      return value;
    if (int value = end_argument(ctx))
      return value;
  }
  return 0;
}

// The text without a final directory separator, as one literal addition.
int add_without_final_separator(driver_context& ctx, const char* text) {
  // Drops at most one separator, so "lib/" gives "lib" and "lib//" gives "lib/". The length test
  // keeps empty text from being indexed at -1.
  size_t length = strlen(text);
  if (length && is_dir_separator(text[length - 1], *ctx.host))
    length--;
  // The shortened text needs a terminator of its own, hence the temporary string, which lives
  // until the call returns.
  return add_literally(ctx, std::string(text, length).c_str());
}

bool has_linker_option(const driver_context& ctx, const char* text, size_t length) {
  // The text is a slice of the spec with no terminator after it, so lengths are compared first;
  // that also keeps memcmp inside both strings.
  for (const char* option : ctx.opts.linker_options)
    if (strlen(option) == length && memcmp(option, text, length) == 0)
      return true;
  return false;
}

// %x{OPTION}: p points at the "x".
const char* do_linker_option_escape(driver_context& ctx, const char* spec, const char* p) {
  if (p[1] != '{') {
    // The end of the spec gets its own message because printing it with %c would put a NUL byte in
    // the output.
    if (p[1] == '\0')
      fatal(ctx.diag, "spec '%s' has invalid '%%x' at its end", spec);
    fatal(ctx.diag, "spec '%s' has invalid '%%x%c'", spec, p[1]);
  }
  const char* start = p + 2;
  // The first "}" ends the option, so an option cannot itself contain one.
  const char* end = strchr(start, '}');
  if (!end)
    fatal(ctx.diag, "spec '%s' invalid", spec);
  auto length = static_cast<size_t>(end - start);
  // A repeated option is not added again; the rest of the text is still evaluated.
  if (!has_linker_option(ctx, start, length))
    add_linker_option(ctx.options, start, length);
  return end + 1;
}

// "-DX" becomes "-D__X__" for the obsolete %[NAME] form.
std::string rewrite_obsolete_defines(const char* text) {
  // For example, "-DFOO=1 -DBAR" becomes "-D__FOO__=1 -D__BAR__": the name is closed at "=" in the
  // first case and at the end of the text in the second.
  std::string out;
  bool in_define = false;
  for (const char* p = text;; p++) {
    while (p[0] == '-' && p[1] == 'D') {
      out += "-D__";
      p += 2;
      in_define = true;
    }
    // The terminator is among the closing characters and is tested before the return below, so a
    // name at the very end still gets its trailing underscores.
    if (in_define && (*p == ' ' || *p == '\t' || *p == '=' || *p == '}' || *p == '\0')) {
      out += "__";
      in_define = false;
    }
    if (*p == '\0')
      return out;
    out += *p;
  }
}

// %(NAME) and %[NAME]: p points at the bracket.
int do_named_spec_escape(driver_context& ctx, const char* p, const char** next) {
  char close = *p == '(' ? ')' : ']';
  const char* name = p + 1;
  const char* end = name;
  // Without a closing bracket the name runs to the end of the spec, and *next is then left on the
  // terminator so that the caller does not step past it.
  while (*end && *end != close)
    end++;

  if (*p == '[')
    error(ctx.diag, "warning: use of obsolete %%[ operator in specs");

  // A name that is not found adds nothing, and evaluation goes on after the bracket.
  if (spec_list* sl = lookup_spec(ctx, name, static_cast<int>(end - name))) {
    int value;
    if (*p == '(') {
      value = evaluate(ctx, spec_value(sl));
    } else {
      // The rewrite works on a copy, so the stored spec keeps its text for later uses.
      std::string copy = rewrite_obsolete_defines(spec_value(sl));
      value = evaluate(ctx, copy.c_str());
    }
    if (value)
      return value;
  }
  *next = *end ? end + 1 : end;
  return 0;
}

// %<S: p points at the first character of S.
const char* suppress_switches(driver_context& ctx, const char* p) {
  const char* start = p;
  // Only a blank or the end closes the name, and the blank is not consumed. In "%<fno-* " the name
  // is "fno-*", which is then cut to the four characters "fno-" and matches a switch such as
  // "fno-common".
  while (*p && *p != ' ' && *p != '\t')
    p++;
  auto length = static_cast<size_t>(p - start);
  bool starred = length && start[length - 1] == '*';
  if (starred)
    length--;

  option_state& opts = ctx.opts;
  for (int i = 0; i < opts.n_switches; i++) {
    switchstr& sw = opts.switches[static_cast<size_t>(i)];
    // Equality over length characters shows that part1 is at least that long, so reading
    // part1[length] stays in bounds. A lone "*" leaves length 0 and matches every switch.
    bool match = strncmp(sw.part1, start, length) == 0 && (starred || sw.part1[length] == '\0');
    if (match) {
      sw.validated = 1;
      // From here on check_live_switch reports the switch as absent and give_switch writes nothing
      // for it; this holds only for groups evaluated after this escape.
      sw.live_cond = SWITCH_SUPPRESSED;
    }
  }
  return p;
}

// %i: every input of the current compiler in combine mode, else the current input.
void do_input_escape(driver_context& ctx) {
  if (!ctx.run.combine_inputs) {
    add_going(ctx, ctx.comp.input_filename, static_cast<size_t>(ctx.comp.input_filename_length));
    return;
  }
  option_state& opts = ctx.opts;
  for (int i = 0; i < opts.n_infiles; i++) {
    infile& in = opts.infiles[static_cast<size_t>(i)];
    // Inputs whose language starts with "*" are passed over even when they belong to the same
    // compiler.
    if (in.language && in.language[0] == '*')
      continue;
    if (in.incompiler == ctx.comp.input_file_compiler) {
      store_arg(ctx, in.name, 0, 0);
      // Each input stored here is marked as compiled, since this one command takes them all.
      in.compiled = 1;
    }
  }
}

void do_outfiles_escape(driver_context& ctx) {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned value. The smaller of the two sizes then bounds the loop.
  auto n_infiles = static_cast<size_t>(std::max(ctx.opts.n_infiles, 0));
  size_t count = std::min(ctx.run.outfiles.size(), n_infiles);
  for (size_t i = 0; i < count; i++)
    if (ctx.run.outfiles[i])
      store_arg(ctx, ctx.run.outfiles[i], 0, 0);
}

int do_include_escape(driver_context& ctx) {
  const path_state& paths = ctx.paths;
  if (paths.tern_exec_prefix) {
    // Option and value are two separate arguments. Any failure is reported as -1, whatever value
    // the nested call gave.
    for (const char* word : {"-iprefix", paths.tern_exec_prefix})
      if (add_literally(ctx, word) || end_argument(ctx))
        return -1;
  }

  const char* root = ctx.opts.target_system_root;
  // The root can still be null inside this block, when only the changed flag let control in, so it
  // is tested again before use.
  if (ctx.opts.target_system_root_changed || (root && paths.target_sysroot_hdrs_suffix)) {
    if (add_literally(ctx, "-isysroot") || end_argument(ctx))
      return -1;
    if (root && add_literally(ctx, root))
      return -1;
    // No argument end comes between root and suffix, so "/r" and "/hdr" form the single argument
    // "/r/hdr".
    if (paths.target_sysroot_hdrs_suffix && add_literally(ctx, paths.target_sysroot_hdrs_suffix))
      return -1;
    if (end_argument(ctx))
      return -1;
  }

  for (const prefix_list* pl = paths.include_prefixes.plist; pl; pl = pl->next)
    do_spec_path(ctx, pl, "-isystem", 0, 1, 1, "include", "include");
  return 0;
}

void do_library_dirs_escape(driver_context& ctx) {
  const multilib_state& ml = ctx.multilib;
  for (const prefix_list* pl = ctx.paths.startfile_prefixes.plist; pl; pl = pl->next)
    do_spec_path(ctx, pl, "-L", 0, 0, 0, ml.multilib_dir,
                 pl->os_multilib ? ml.multilib_os_dir : ml.multilib_dir);
}

void do_sysroot_escape(driver_context& ctx) {
  const char* root = ctx.opts.target_system_root;
  // Without a root the suffix is not written either.
  if (!root)
    return;
  add_text(ctx, root, strlen(root));
  if (const char* suffix = ctx.paths.target_sysroot_suffix)
    add_text(ctx, suffix, strlen(suffix));
}

// %W{...}: the argument the group produces is deleted when the compilation fails.
int do_failure_delete_group(driver_context& ctx, const char* spec, const char* p,
                            const char** next) {
  if (p[1] != '{') {
    if (p[1] == '\0')
      fatal(ctx.diag, "spec '%s' has invalid '%%W' at its end", spec);
    fatal(ctx.diag, "spec '%s' has invalid '%%W%c", spec, p[1]);
  }
  // Remembered so that a group which stored nothing does not cause an earlier, unrelated argument
  // to be queued for deletion.
  int before = ctx.eval.argbuf_index;
  const char* end = handle_braces(ctx, p + 2);
  if (!end)
    return -1;
  // The group's last argument may still be pending text; it must be stored before argbuf is looked
  // at.
  finish_pending_arg(ctx);
  // A command boundary inside the group may have emptied the buffer.
  const spec_eval_state& ev = ctx.eval;
  if (ev.argbuf_index != before && ev.argbuf_index > 0)
    record_temp_file(ctx.temps, ev.argbuf[ev.argbuf_index - 1], 0, 1);
  *next = end;
  return 0;
}

// %eTEXT and %nTEXT: the text up to the newline or the end.
const char* line_end(const char* p) {
  while (*p && *p != '\n')
    p++;
  return p;
}

int do_star_escape(driver_context& ctx, const char* soft_matched_part) {
  // The missing match is reported, but the result is 0, so the rest of the spec is still
  // evaluated.
  if (!soft_matched_part) {
    error(ctx.diag, "spec failure: '%%*' has not been initialized by pattern match");
    return 0;
  }
  // For a switch "DFOO" matched by the atom "D*", the inserted part is "FOO". The argument ends
  // right after it, so text following %* starts a new one.
  if (int value = add_literally(ctx, soft_matched_part))
    return value;
  return end_argument(ctx);
}

}  // namespace

void do_spec_path(driver_context& ctx, const prefix_list* pl, const char* option,
                  int omit_if_relative, int separate_options, int only_subdir,
                  const char* dir_for_machine_suffix, const char* dir_for_no_suffix) {
  if (omit_if_relative && !is_absolute_path(pl->prefix, *ctx.host))
    return;

  auto emit_option = [&] {
    // When the option is joined, no argument end follows, so "-L" stays pending and the directory
    // is appended to it.
    do_spec_1(ctx, option, separate_options, nullptr);
    if (separate_options)
      end_argument(ctx);
  };
  auto offer = [&](const char* first, const char* second) {
    emit_option();
    add_literally(ctx, first);
    add_literally(ctx, second);
    end_argument(ctx);
  };

  const char* machine_suffix = ctx.paths.machine_suffix;
  bool offered_variant = false;
  if (machine_suffix && dir_for_machine_suffix) {
    // The parts are joined without adding a separator, so the prefix and the machine suffix must
    // bring their own: "/usr/lib/" with "arch/1/" and "m32" gives "/usr/lib/arch/1/m32".
    std::string buffer = std::string(pl->prefix) + machine_suffix;
    if (is_directory(buffer.c_str(), dir_for_machine_suffix, 1)) {
      offer(buffer.c_str(), dir_for_machine_suffix);
      offered_variant = true;
    }
  }
  // Tested independently of the machine-specific directory, so both may be offered, the more
  // specific one first. A null directory name skips its test.
  if (!pl->require_machine_suffix && dir_for_no_suffix &&
      is_directory(pl->prefix, dir_for_no_suffix, 1)) {
    offer(pl->prefix, dir_for_no_suffix);
    offered_variant = true;
  }
  // The bare directories below are used only when neither variant was found and the caller accepts
  // them.
  if (only_subdir || offered_variant)
    return;

  if (machine_suffix && is_directory(pl->prefix, machine_suffix, 1)) {
    emit_option();
    add_literally(ctx, pl->prefix);
    add_without_final_separator(ctx, machine_suffix);
    end_argument(ctx);
  }
  // An entry that requires the machine suffix never offers its plain prefix.
  if (!pl->require_machine_suffix && is_directory(pl->prefix, "", 1)) {
    emit_option();
    add_without_final_separator(ctx, pl->prefix);
    end_argument(ctx);
  }
}

int do_escape(driver_context& ctx, const char* spec, const char* p, const char* soft_matched_part,
              const char** next) {
  spec_eval_state& ev = ctx.eval;
  compiler_state& comp = ctx.comp;
  spec_table_state& st = ctx.spec_table;
  char c = *p;
  *next = p + 1;

  switch (c) {
  case '\0':
    // No break is needed, as fatal does not return.
    fatal(ctx.diag, "spec '%s' invalid", spec);

  case '%':
    add_text(ctx, "%", 1);
    return 0;
  case 'b': {
    // Under "-save-temps=obj" the kept files the specs name after the input (%b.i) go beside
    // the output, as those named through %g do.
    std::string directory = save_temps_directory(ctx.opts);
    if (!directory.empty())
      add_going(ctx, directory.data(), directory.size());
    // %b and %B write the same base name cut at different lengths: with "foo.c" and lengths 3 and
    // 5 they give "foo" and "foo.c".
    add_going(ctx, comp.input_basename, static_cast<size_t>(comp.basename_length));
    return 0;
  }
  case 'B':
    add_going(ctx, comp.input_basename, static_cast<size_t>(comp.suffixed_basename_length));
    return 0;
  case 'd':
    // This and the next two flags only mark the argument being built; they are acted on when
    // finish_pending_arg stores it.
    ev.delete_this_arg = 1;
    return 0;
  case 'w':
    ev.this_is_output_file = 1;
    return 0;
  case 's':
    ev.this_is_library_file = 1;
    return 0;
  case 'V': {
    // A negative file number becomes a very large index and fails the bounds check. The cleared
    // entry is one that %o then skips.
    auto index = static_cast<size_t>(comp.input_file_number);
    if (index < ctx.run.outfiles.size())
      ctx.run.outfiles[index] = nullptr;
    return 0;
  }
  case 'i':
    do_input_escape(ctx);
    return 0;
  case 'o':
    do_outfiles_escape(ctx);
    return 0;
  case 'O':
    add_going(ctx, object_suffix, strlen(object_suffix));
    return 0;
  case 'I':
    return do_include_escape(ctx);
  case 'D':
    do_library_dirs_escape(ctx);
    return 0;
  case 'R':
    do_sysroot_escape(ctx);
    return 0;
  case 'X':
    return pass_options(ctx, ctx.opts.linker_options);
  case 'Y':
    return pass_options(ctx, ctx.opts.assembler_options);
  case 'Z':
    return pass_options(ctx, ctx.opts.preprocessor_options);
  case 'x':
    *next = do_linker_option_escape(ctx, spec, p);
    return 0;

  case 'a':
    return evaluate(ctx, st.asm_spec);
  case 'A':
    return evaluate(ctx, st.asm_final_spec);
  case 'l':
    return evaluate(ctx, st.link_spec);
  case 'L':
    return evaluate(ctx, st.lib_spec);
  case 'G':
    return evaluate(ctx, st.libtern_spec);
  case 'S':
    return evaluate(ctx, st.startfile_spec);
  case 'E':
    return evaluate(ctx, st.endfile_spec);
  case 'C': {
    const compiler* cp = comp.input_file_compiler;
    // A preprocessor spec belonging to the input's own compiler takes precedence over the general
    // one.
    return evaluate(ctx, cp && cp->cpp_spec ? cp->cpp_spec : st.cpp_spec);
  }
  case '1':
    return evaluate(ctx, st.front1_spec);
  case '2':
    return evaluate(ctx, st.front1plus_spec);
  case '(':
  case '[':
    return do_named_spec_escape(ctx, p, next);

  case 'e': {
    const char* end = line_end(p + 1);
    // The precision limits the message to this line, because the spec text continues behind it.
    // The -1 ends the evaluation, whereas %n prints its line and carries on.
    error(ctx.diag, "%.*s", static_cast<int>(end - (p + 1)), p + 1);
    return -1;
  }
  case 'n': {
    const char* end = line_end(p + 1);
    notice("%.*s\n", static_cast<int>(end - (p + 1)), p + 1);
    *next = *end ? end + 1 : end;
    return 0;
  }
  case '.': {
    const char* end = p + 1;
    while (*end && *end != ' ' && *end != '%')
      end++;
    // The copy starts at p and so includes the dot. After "%.o" give_switch replaces the suffix of
    // each separate switch argument, turning "a.c" into "a.o".
    ev.suffix_subst = ctx.eval_copies.copy0(p, static_cast<size_t>(end - p));
    *next = end;
    return 0;
  }
  case '<':
    *next = suppress_switches(ctx, p + 1);
    return 0;
  case '*':
    return do_star_escape(ctx, soft_matched_part);

  case '{': {
    // Null means that an evaluation inside the group failed; otherwise the result is the position
    // after the closing "}".
    const char* end = handle_braces(ctx, p + 1);
    if (!end)
      return -1;
    *next = end;
    return 0;
  }
  case 'W':
    return do_failure_delete_group(ctx, spec, p, next);
  case ':': {
    const char* end = handle_spec_function(ctx, p + 1);
    if (!end)
      return -1;
    *next = end;
    return 0;
  }

  case 'g':
  case 'u':
  case 'U':
  case 'j':
  case 'm':
  case '|':
    *next = do_temp_name_escape(ctx, spec, c, p + 1);
    return 0;

  default:
    // An unknown letter is reported and skipped, since *next already points past it.
    error(ctx.diag, "spec failure: unrecognized spec option '%c'", c);
    return 0;
  }
}

}  // namespace tern
