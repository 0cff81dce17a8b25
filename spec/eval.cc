/*
 * Evaluates spec text into an argument buffer and runs the commands it describes. do_spec_1 reads
 * one character at a time: plain ones grow the pending text, blanks and "|" finish it into an
 * argument, "%" goes to do_escape, which may call do_spec_1 again, and a newline runs the buffered
 * command. do_spec_2 starts with an empty buffer, do_spec also runs the last command, and
 * do_self_spec turns the words into switches. All levels share ctx.eval, and alloc_args must come
 * first, since even an empty buffer gets a terminator written.
 */
#include "spec/eval.h"

#include <cstring>
#include <string>

#include "driver/context.h"
#include "exec/execute.h"
#include "options/gather_options.h"
#include "paths/prefixes.h"
#include "spec/escapes.h"
#include "support/diagnostics.h"
#include "tempfiles/temp_queues.h"

namespace tern {

namespace {

void clear_arg_flags(spec_eval_state& ev) {
  ev.arg_going = 0;
  ev.delete_this_arg = 0;
  ev.this_is_output_file = 0;
  ev.this_is_library_file = 0;
}

// Runs the commands in the argument buffer; execute's result.
int run_commands(driver_context& ctx) {
  exec_env env{ctx.exec, ctx.diag, ctx.temps, ctx.paths, ctx.opts, *ctx.host};
  return execute(env, ctx.eval.argbuf, ctx.eval.argbuf_index, ctx.eval.processing_spec_function);
}

bool is_pipe_marker(const char* arg) { return arg[0] == '|' && arg[1] == '\0'; }

bool last_arg_is_pipe(const spec_eval_state& ev) {
  return ev.argbuf_index > 0 && is_pipe_marker(ev.argbuf[ev.argbuf_index - 1]);
}

// Command execution needs a pipeline without empty commands. A trailing "|"
// is dropped, and so is one that starts the buffer or follows another "|",
// which a malformed spec text can produce.
void drop_empty_commands(spec_eval_state& ev) {
  // Compacts in place: "| a | | b |" becomes "a | b". kept never passes i, so no entry is
  // overwritten before it has been read.
  int kept = 0;
  int have_o = ev.have_o_argbuf_index;
  for (int i = 0; i < ev.argbuf_index; i++) {
    const char* arg = ev.argbuf[static_cast<size_t>(i)];
    bool empty_command = is_pipe_marker(arg) &&
                         (kept == 0 || is_pipe_marker(ev.argbuf[static_cast<size_t>(kept - 1)]));
    if (empty_command) {
      // have_o_argbuf_index is a position in this buffer and must move down by one for each entry
      // dropped before it.
      if (i < ev.have_o_argbuf_index)
        have_o--;
      continue;
    }
    ev.argbuf[static_cast<size_t>(kept++)] = arg;
  }
  if (kept > 0 && is_pipe_marker(ev.argbuf[static_cast<size_t>(kept - 1)]))
    kept--;
  // A larger index cannot refer to this buffer, so it is left as it is.
  if (ev.have_o_argbuf_index <= ev.argbuf_index)
    ev.have_o_argbuf_index = have_o;
  ev.argbuf_index = kept;
  ev.argbuf[static_cast<size_t>(kept)] = nullptr;
}

}  // namespace

void alloc_args(driver_context& ctx) {
  // A new vector: a spec-function call moves the old one aside and back.
  ctx.eval.argbuf = std::vector<const char*>(10, nullptr);
  ctx.eval.argbuf_length = 10;
}

void clear_args(driver_context& ctx) { ctx.eval.argbuf_index = 0; }

void store_arg(driver_context& ctx, const char* arg, int delete_always, int delete_failure) {
  spec_eval_state& ev = ctx.eval;
  // Room is needed for the argument and the null behind it: with length 10 and index 9 the buffer
  // grows to 20.
  if (ev.argbuf_index + 1 >= ev.argbuf_length) {
    ev.argbuf_length = 2 * (ev.argbuf_index + 1);
    ev.argbuf.resize(static_cast<size_t>(ev.argbuf_length), nullptr);
  }
  ev.argbuf[ev.argbuf_index++] = arg;
  ev.argbuf[ev.argbuf_index] = nullptr;

  // Holds the position just after "-o", where the next argument will be stored.
  if (strcmp(arg, "-o") == 0)
    ev.have_o_argbuf_index = ev.argbuf_index;

  if (delete_always || delete_failure)
    record_temp_file(ctx.temps, arg, delete_always, delete_failure);
}

void finish_pending_arg(driver_context& ctx) {
  spec_eval_state& ev = ctx.eval;
  // Text added without arg_going stays on the obstack and becomes the start of the next argument.
  if (!ev.arg_going)
    return;
  // Terminates the text before finish closes it, so that the following characters start a new one.
  ctx.text_obstack.grow1('\0');
  const char* text = static_cast<const char*>(ctx.text_obstack.finish());
  // The search comes before the store, so the buffer and any record of the file hold the name it
  // returned.
  if (ev.this_is_library_file)
    text = find_file(ctx.paths, *ctx.host, ctx.multilib, text);
  store_arg(ctx, text, ev.delete_this_arg, ev.this_is_output_file);
  if (ev.this_is_output_file) {
    auto index = static_cast<size_t>(ctx.comp.input_file_number);
    if (ctx.run.outfiles.size() <= index)
      ctx.run.outfiles.resize(index + 1, nullptr);
    // The link stage reads it after this input's argument texts are gone.
    ctx.run.outfiles[index] = ctx.save(text);
  }
  // The other flags stay set here; the blank or newline that ends the word clears them.
  ev.arg_going = 0;
}

void enter_spec_nesting(driver_context& ctx) {
  // Stops a named spec that refers to itself, directly or through others, before the recursion
  // exhausts the stack.
  if (++ctx.eval.nesting_depth > max_spec_nesting)
    fatal(ctx.diag, "specs nested too deeply (more than %d levels)", max_spec_nesting);
}

namespace {
int evaluate(driver_context& ctx, const char* spec, int inswitch, const char* soft_matched_part);
}  // namespace

int do_spec_1(driver_context& ctx, const char* spec, int inswitch, const char* soft_matched_part) {
  enter_spec_nesting(ctx);
  int value = evaluate(ctx, spec, inswitch, soft_matched_part);
  // Reached on success and on failure alike, so the depth stays balanced after an error.
  ctx.eval.nesting_depth--;
  return value;
}

namespace {

// The character loop of one level.
int evaluate(driver_context& ctx, const char* spec, int inswitch, const char* soft_matched_part) {
  spec_eval_state& ev = ctx.eval;
  obstack& ob = ctx.text_obstack;
  const char* p = spec;

  for (;;) {
    char c = *p++;
    if (c == '\0') {
      // In a spec function the end of any text, even a nested one, ends an argument.
      if (ev.processing_spec_function)
        finish_pending_arg(ctx);
      return 0;
    }

    // Literal mode: nothing is special but the terminator.
    if (inswitch) {
      ob.grow1(c);
      ev.arg_going = 1;
      continue;
    }

    switch (c) {
    case '\n':
      finish_pending_arg(ctx);
      // Under -pipe a trailing "|" joins this line's command to the next one's.
      if (ctx.opts.use_pipes && last_arg_is_pipe(ev))
        continue;
      drop_empty_commands(ev);
      set_gather_tern_options(ctx.options);
      if (ev.argbuf_index > 0) {
        int value = run_commands(ctx);
        // A failed command ends the evaluation at once, with its arguments still in the buffer.
        if (value)
          return value;
      }
      clear_args(ctx);
      clear_arg_flags(ev);
      break;

    case '|':
      finish_pending_arg(ctx);
      // The "|" starts an argument that stays open: a blank after it makes a pipe marker, while
      // "a|b" gives "a" and "|b".
      ob.grow1('|');
      ev.arg_going = 1;
      break;

    case ' ':
    case '\t':
      // With nothing pending this adds no argument, so runs of blanks count as one.
      finish_pending_arg(ctx);
      ev.delete_this_arg = 0;
      ev.this_is_output_file = 0;
      ev.this_is_library_file = 0;
      break;

    case '\\':
      // A backslash that ends the text quotes nothing: the end is read next.
      if (*p == '\0')
        break;
      ob.grow1(*p++);
      ev.arg_going = 1;
      break;

    case '%': {
      const char* next = p;
      int value = do_escape(ctx, spec, p, soft_matched_part, &next);
      if (value)
        return value;
      p = next;
      break;
    }

    default:
      ob.grow1(c);
      ev.arg_going = 1;
      break;
    }
  }
}

}  // namespace

int do_spec_2(driver_context& ctx, const char* spec) {
  clear_args(ctx);
  clear_arg_flags(ctx.eval);
  ctx.eval.suffix_subst = nullptr;

  int result = do_spec_1(ctx, spec, 0, nullptr);
  // Done even after a failure, so text pending at that point still becomes an argument. The last
  // command is not run here.
  finish_pending_arg(ctx);
  return result;
}

int do_spec(driver_context& ctx, const char* spec) {
  int value = do_spec_2(ctx, spec);
  if (value != 0)
    return value;

  drop_empty_commands(ctx.eval);
  set_gather_tern_options(ctx.options);
  // Runs the command that no newline ended.
  if (ctx.eval.argbuf_index > 0)
    value = run_commands(ctx);
  return value;
}

void do_self_spec(driver_context& ctx, const char* spec) {
  do_spec_2(ctx, spec);
  do_spec_1(ctx, " ", 0, nullptr);

  const spec_eval_state& ev = ctx.eval;
  if (ev.argbuf_index == 0)
    return;

  // Every word is checked before the table grows, so a fatal error leaves it whole.
  for (int i = 0; i < ev.argbuf_index; i++)
    if (ev.argbuf[i][0] != '-')
      fatal(ctx.diag, "switch '%s' does not start with '-'", ev.argbuf[i]);

  option_state& opts = ctx.opts;
  int first = opts.n_switches;
  opts.n_switches += ev.argbuf_index;
  opts.switches.resize(static_cast<size_t>(opts.n_switches));
  for (int i = 0; i < ev.argbuf_index; i++) {
    switchstr& sw = opts.switches[static_cast<size_t>(first + i)];
    // Skips the dash without copying, so the switch points into the argument's text. Each word
    // becomes a switch of its own, with no arguments.
    sw.part1 = ev.argbuf[i] + 1;
    sw.args = nullptr;
    sw.live_cond = SWITCH_UNDECIDED;
    sw.validated = 0;
    sw.ordering = 0;
  }
}

void do_option_spec(driver_context& ctx, const char* name, const char* spec) {
  if (configure_default_options[0].name == nullptr)
    return;

  const char* value = nullptr;
  // The first entry with this name decides, even if its value is null.
  for (const configured_default& d : configure_default_options)
    if (d.name && strcmp(d.name, name) == 0) {
      value = d.value;
      break;
    }
  if (!value)
    return;

  static constexpr char marker[] = "%(VALUE)";
  constexpr size_t marker_length = sizeof marker - 1;
  std::string copy;
  for (const char* p = spec; *p;) {
    // The marker is replaced before evaluation, wherever it occurs, so it is never looked up as a
    // named spec: "-m%(VALUE)" with value "x" is evaluated as "-mx".
    if (strncmp(p, marker, marker_length) == 0) {
      copy += value;
      p += marker_length;
    } else {
      copy += *p++;
    }
  }
  do_self_spec(ctx, copy.c_str());
}

const char* const driver_self_specs[1] = {""};
const default_spec option_default_specs[1] = {{"", ""}};
// The null name in the first entry makes do_option_spec return at once.
const configured_default configure_default_options[1] = {{nullptr, nullptr}};

}  // namespace tern
