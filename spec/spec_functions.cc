/*
 * Carries out the %: calls in a spec. handle_spec_function cuts out the name and the parenthesised
 * arguments, evaluates the arguments into a vector of their own, and passes that to the function
 * found by name. The text the function returns is then evaluated as spec text in turn. Both
 * evaluations work on the shared state in ctx.eval, so the caller's state is moved aside before
 * the first and put back before the second.
 */
#include "spec/spec_functions.h"

#include <regex.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "driver/context.h"
#include "driver/ternspec.h"
#include "spec/eval.h"
#include "spec/groups.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/safe_ctype.h"
#include "support/strverscmp.h"

namespace tern {

namespace {

const spec_function static_spec_functions[] = {
    {"if-exists", if_exists_spec_function},
    {"if-exists-else", if_exists_else_spec_function},
    {"replace-outfile", replace_outfile_spec_function},
    {"version-compare", version_compare_spec_function},
    {nullptr, nullptr},
};

// Searched in this order, so an entry of static_spec_functions wins over one of the same name in
// lang_specific_spec_functions.
const spec_function* const spec_function_tables[] = {static_spec_functions,
                                                     lang_specific_spec_functions};

const spec_function* lookup_spec_function(const char* name) {
  for (const spec_function* table : spec_function_tables)
    for (const spec_function* sf = table; sf->name; sf++)
      if (strcmp(sf->name, name) == 0)
        return sf;
  return nullptr;
}

// The evaluator state that the arguments' own evaluation replaces.
struct saved_eval_state {
  std::vector<const char*> argbuf;
  int argbuf_length;
  int argbuf_index;
  int arg_going;
  int delete_this_arg;
  int this_is_output_file;
  int this_is_library_file;
  const char* suffix_subst;
  // Characters of an argument begun before the call, set aside so that they
  // neither join the function's first argument nor leave an empty argument behind.
  std::string pending;
};

saved_eval_state push_eval_state(driver_context& ctx) {
  spec_eval_state& e = ctx.eval;
  // The values must follow the order of the struct's members. The argument vector is moved out, so
  // alloc_args has to run before anything is evaluated.
  saved_eval_state s{
      std::move(e.argbuf), e.argbuf_length,       e.argbuf_index,         e.arg_going,
      e.delete_this_arg,   e.this_is_output_file, e.this_is_library_file, e.suffix_subst,
      std::string()};
  // finish() closes the begun object so that the first argument starts empty. In x%:if-exists(/)
  // the path would otherwise be x/, which is not absolute.
  if (size_t n = ctx.text_obstack.object_size()) {
    s.pending.assign(ctx.text_obstack.base(), n);
    ctx.text_obstack.finish();
  }
  return s;
}

void pop_eval_state(driver_context& ctx, saved_eval_state& s) {
  spec_eval_state& e = ctx.eval;
  e.argbuf = std::move(s.argbuf);
  e.argbuf_length = s.argbuf_length;
  e.argbuf_index = s.argbuf_index;
  e.arg_going = s.arg_going;
  e.delete_this_arg = s.delete_this_arg;
  e.this_is_output_file = s.this_is_output_file;
  e.this_is_library_file = s.this_is_library_file;
  e.suffix_subst = s.suffix_subst;
  if (!s.pending.empty())
    ctx.text_obstack.grow(s.pending.data(), s.pending.size());
}

// Evaluates args into a vector of their own and calls the function on it.
const char* eval_spec_function(driver_context& ctx, const char* func, const char* args) {
  const spec_function* sf = lookup_spec_function(func);
  if (!sf)
    fatal(ctx.diag, "unknown spec function '%s'", func);

  saved_eval_state saved = push_eval_state(ctx);
  alloc_args(ctx);
  if (do_spec_2(ctx, args) < 0)
    fatal(ctx.diag, "error in args to spec function '%s'", func);
  // The argument texts live in the text builder; only the vector goes.
  const char* funcval = sf->func(ctx, ctx.eval.argbuf_index, ctx.eval.argbuf.data());
  // Must follow the call, because argv is the vector replaced here; funcval may still point to one
  // of the argument texts.
  pop_eval_state(ctx, saved);
  return funcval;
}

bool is_readable_absolute(driver_context& ctx, const char* path) {
  return is_absolute_path(path, *ctx.host) && access(path, R_OK) == 0;
}

// Refusing leading zeros keeps strverscmp numeric, as it orders digit runs that begin with 0 like
// fractions. So 4.01 is rejected, while 4.10 ranks above 4.9.
constexpr const char version_pattern[] = "^([1-9][0-9]*|0)(\\.([1-9][0-9]*|0))*$";

// Ends the run unless text matches the compiled version pattern.
void check_version_number(driver_context& ctx, regex_t& r, const char* text) {
  int result = regexec(&r, text, 0, nullptr, 0);
  if (result == 0)
    return;
  regfree(&r);
  if (result == REG_NOMATCH)
    fatal(ctx.diag, "invalid version number `%s'", text);
  fancy_abort(ctx.diag, __FILE__, __LINE__, "compare_version_strings");
}

// Only the first two characters of an operator count.
constexpr int operator_key(char first, char second) {
  // Without the casts a negative second character would overwrite the first with sign bits. A lone
  // '<' gives 0x3C00.
  return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
}

}  // namespace

const char* handle_spec_function(driver_context& ctx, const char* p) {
  // A count and not a flag, since arguments and returned text can hold further calls. Failing
  // returned text still reaches the decrement below.
  ctx.eval.processing_spec_function++;

  const char* endp = p;
  for (; *endp != '\0' && *endp != '('; endp++)
    if (!is_alnum(*endp) && *endp != '-' && *endp != '_')
      fatal(ctx.diag, "malformed spec function name");
  if (*endp != '(')
    fatal(ctx.diag, "no arguments for spec function");
  std::string func(p, endp);
  p = ++endp;

  // count is the depth of inner parentheses. In "/no (x))" the first ")" takes it from 1 to 0 and
  // the second, met at 0, ends the arguments as "/no (x)".
  for (int count = 0; *endp != '\0'; endp++) {
    if (*endp == ')') {
      if (count == 0)
        break;
      count--;
    } else if (*endp == '(') {
      count++;
    }
  }
  if (*endp != ')')
    fatal(ctx.diag, "malformed spec function arguments");
  // The evaluator may keep pointers into the text it evaluates.
  const char* args = ctx.eval_copies.copy0(p, static_cast<size_t>(endp - p));
  p = endp + 1;

  const char* funcval = eval_spec_function(ctx, func.c_str(), args);
  // The caller's state is back by now, so the text continues an argument the caller had begun. A
  // null funcval adds nothing and is no failure.
  if (funcval && do_spec_1(ctx, funcval, 0, nullptr) < 0)
    p = nullptr;

  ctx.eval.processing_spec_function--;
  return p;
}

const char* if_exists_spec_function(driver_context& ctx, int argc, const char** argv) {
  if (argc == 1 && is_readable_absolute(ctx, argv[0]))
    return argv[0];
  return nullptr;
}

const char* if_exists_else_spec_function(driver_context& ctx, int argc, const char** argv) {
  if (argc != 2)
    return nullptr;
  return is_readable_absolute(ctx, argv[0]) ? argv[0] : argv[1];
}

const char* replace_outfile_spec_function(driver_context& ctx, int argc, const char** argv) {
  if (argc != 2)
    fatal(ctx.diag, "wrong number of arguments to %%:replace-outfile");
  std::vector<const char*>& outfiles = ctx.run.outfiles;
  // Goes on after a match, since several inputs may share an output name. Null entries are
  // skipped.
  for (int i = 0; i < ctx.opts.n_infiles && static_cast<size_t>(i) < outfiles.size(); i++)
    if (outfiles[i] && strcmp(outfiles[i], argv[0]) == 0)
      outfiles[i] = ctx.save(argv[1]);
  return nullptr;
}

const char* version_compare_spec_function(driver_context& ctx, int argc, const char** argv) {
  if (argc < 3)
    fatal(ctx.diag, "too few arguments to %%:version-compare");
  const char* op = argv[0];
  if (op[0] == '\0')
    fatal(ctx.diag, "empty operator in %%:version-compare");

  // The range operators >< and <> take two versions; !< and !> also end in an angle bracket but
  // take one. With operator, prefix and result text, argc must be 4 or 5.
  int nargs = (op[1] == '<' || op[1] == '>') && op[0] != '!' ? 2 : 1;
  if (argc < nargs + 3)
    fatal(ctx.diag, "too few arguments to %%:version-compare");
  if (argc > nargs + 3)
    fatal(ctx.diag, "too many arguments to %%:version-compare");

  const char* prefix = argv[nargs + 1];
  size_t prefix_length = strlen(prefix);
  const char* switch_value = nullptr;
  // There is no break, so the last live match decides. Prefix mfoo= leaves 4.2 of mfoo=4.2.
  for (int i = 0; i < ctx.opts.n_switches; i++)
    if (strncmp(ctx.opts.switches[i].part1, prefix, prefix_length) == 0 &&
        check_live_switch(ctx, i, static_cast<int>(prefix_length)))
      switch_value = ctx.opts.switches[i].part1 + prefix_length;

  // An absent switch counts as lower than every version.
  int comp1 = -1;
  int comp2 = -1;
  // Comparing before the operator is looked at means a bad version number is reported ahead of an
  // unknown operator, but only if a switch matched.
  if (switch_value) {
    comp1 = compare_version_strings(ctx, switch_value, argv[1]);
    if (nargs == 2)
      comp2 = compare_version_strings(ctx, switch_value, argv[2]);
  }

  bool result;
  switch (operator_key(op[0], op[1])) {
  case operator_key('>', '='):
    result = comp1 >= 0;
    break;
  case operator_key('!', '<'):
    // An absent switch leaves comp1 at -1, so it has to be let in separately.
    result = comp1 >= 0 || !switch_value;
    break;
  case operator_key('<', '\0'):
    result = comp1 < 0;
    break;
  case operator_key('!', '>'):
    result = comp1 < 0 || !switch_value;
    break;
  case operator_key('>', '<'):
    // The range includes its lower end only: with 4.1 and 5, both 4.1 and 4.9 pass and 5 does not.
    result = comp1 >= 0 && comp2 < 0;
    break;
  case operator_key('<', '>'):
    result = comp1 < 0 || comp2 >= 0;
    break;
  default:
    fatal(ctx.diag, "unknown operator '%s' in %%:version-compare", op);
  }
  return result ? argv[nargs + 2] : nullptr;
}

int compare_version_strings(driver_context& ctx, const char* v1, const char* v2) {
  regex_t r;
  if (regcomp(&r, version_pattern, REG_EXTENDED | REG_NOSUB) != 0)
    fancy_abort(ctx.diag, __FILE__, __LINE__, "compare_version_strings");
  check_version_number(ctx, r, v1);
  check_version_number(ctx, r, v2);
  regfree(&r);
  return strverscmp(v1, v2);
}

bool is_version_number(const char* text) {
  const char* p = text;
  for (;;) {
    // A 0 is a whole component, so in 01 the 1 stands where a dot or the end must follow. After a
    // dot the loop demands another component, which rejects 4. as well.
    if (*p == '0') {
      p++;
    } else if (*p >= '1' && *p <= '9') {
      while (is_digit(*p))
        p++;
    } else {
      return false;
    }
    if (*p == '\0')
      return true;
    if (*p++ != '.')
      return false;
  }
}

}  // namespace tern
