#include "spec/groups.h"

#include <cstring>
#include <string>

#include "driver/context.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/safe_ctype.h"

namespace tern {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

const char* skip_blanks(const char* p) {
  while (is_blank(*p))
    p++;
  return p;
}

bool is_atom_char(char c) {
  return is_idnum(c) || c == '-' || c == '+' || c == '=' || c == ',' || c == '.' || c == '@';
}

// One test of a group: a switch name or a suffix, possibly negated or starred.
struct atom {
  const char* name = nullptr;
  size_t length = 0;
  bool negated = false;
  bool suffix = false;
  bool starred = false;
};

// Reads an atom at p; returns the position after it and its trailing blanks.
const char* read_atom(const char* p, atom& a) {
  a = atom{};
  p = skip_blanks(p);
  if (*p == '!') {
    a.negated = true;
    p++;
  }
  p = skip_blanks(p);
  if (*p == '.') {
    a.suffix = true;
    p++;
  }
  a.name = p;
  while (is_atom_char(*p))
    p++;
  a.length = static_cast<size_t>(p - a.name);
  if (*p == '*') {
    a.starred = true;
    p++;
  }
  return skip_blanks(p);
}

// part1 begins with name and, unless starred, is exactly name.
bool name_matches(const char* part1, const char* name, size_t length, bool starred) {
  // Most names differ in their first character; that test is cheaper than the call.
  if (length > 0 && part1[0] != name[0])
    return false;
  return strncmp(part1, name, length) == 0 && (starred || part1[length] == '\0');
}

// ".s" and ".S" follow the language of the input (so "-x" counts), every
// other suffix the input's file name.
bool input_suffix_matches(const driver_context& ctx, const atom& a) {
  const compiler* input_compiler = ctx.comp.input_file_compiler;
  if (a.length == 1 && input_compiler && input_compiler->suffix) {
    if (a.name[0] == 's')
      return strcmp(input_compiler->suffix, "@assembler") == 0;
    if (a.name[0] == 'S')
      return strcmp(input_compiler->suffix, "@assembler-with-cpp") == 0;
  }
  const char* suffix = ctx.comp.input_suffix;
  return suffix && strncmp(suffix, a.name, a.length) == 0 && suffix[a.length] == '\0';
}

bool switch_matches(driver_context& ctx, const atom& a) {
  int prefix_length = a.starred ? static_cast<int>(a.length) : -1;
  for (int i = 0; i < ctx.opts.n_switches; i++)
    if (name_matches(ctx.opts.switches[i].part1, a.name, a.length, a.starred) &&
        check_live_switch(ctx, i, prefix_length))
      return true;
  return false;
}

void mark_matching_switches(driver_context& ctx, const atom& a) {
  int prefix_length = a.starred ? static_cast<int>(a.length) : -1;
  for (int i = 0; i < ctx.opts.n_switches; i++)
    if (name_matches(ctx.opts.switches[i].part1, a.name, a.length, a.starred) &&
        check_live_switch(ctx, i, prefix_length))
      ctx.opts.switches[i].ordering = 1;
}

// Passes the marked switches in command-line order, whichever atom marked them.
void process_marked_switches(driver_context& ctx) {
  for (int i = 0; i < ctx.opts.n_switches; i++)
    if (ctx.opts.switches[i].ordering) {
      ctx.opts.switches[i].ordering = 0;
      give_switch(ctx, i, 0);
    }
}

// Finds the end of the body at p (the ";" or "}" that closes it) and, when
// matched, evaluates it; a body with "%*" once per switch matching d_atom.
// Returns the terminator's position, or null when an evaluation failed.
const char* process_brace_body(driver_context& ctx, const char* p, const char* d_atom,
                               size_t d_length, bool starred, bool matched) {
  const char* body = p;
  unsigned nesting_level = 1;
  bool have_subst = false;
  for (;; p++) {
    if (*p == '{') {
      nesting_level++;
    } else if (*p == '}') {
      if (--nesting_level == 0)
        break;
    } else if (*p == ';' && nesting_level == 1) {
      break;
    } else if (*p == '%' && p[1] == '*' && nesting_level == 1) {
      have_subst = true;
    } else if (*p == '\0') {
      fatal(ctx.diag, "braced spec body '%s' is invalid", body);
    }
  }

  const char* end_body = p;
  while (end_body > body && is_blank(end_body[-1]))
    end_body--;

  if (have_subst && !starred)
    fatal(ctx.diag, "braced spec body '%s' is invalid", body);

  if (!matched)
    return p;

  const char* copy = ctx.eval_copies.copy0(body, static_cast<size_t>(end_body - body));
  if (!have_subst)
    return do_spec_1(ctx, copy, 0, nullptr) < 0 ? nullptr : p;

  if (!d_atom)
    return p;
  for (int i = 0; i < ctx.opts.n_switches; i++) {
    const char* part1 = ctx.opts.switches[i].part1;
    if (strncmp(part1, d_atom, d_length) == 0 &&
        check_live_switch(ctx, i, static_cast<int>(d_length))) {
      if (do_spec_1(ctx, copy, 0, part1 + d_length) < 0)
        return nullptr;
      give_switch(ctx, i, 1);
      ctx.eval.suffix_subst = nullptr;
    }
  }
  return p;
}

// A switch whose name is first followed by "no-" and then by rest.
bool is_negative_form(const char* part1, char first, const char* rest) {
  return part1[0] == first && strncmp(part1 + 1, "no-", 3) == 0 && strcmp(part1 + 4, rest) == 0;
}

// Whether a later switch undoes switch switchnum.
bool cancelled_by_later_switch(const driver_context& ctx, int switchnum) {
  const char* name = ctx.opts.switches[switchnum].part1;
  for (int i = switchnum + 1; i < ctx.opts.n_switches; i++) {
    const char* later = ctx.opts.switches[i].part1;
    switch (name[0]) {
    case 'O':
      if (later[0] == 'O')
        return true;
      break;
    case 'W':
    case 'f':
    case 'm':
      if (strncmp(name + 1, "no-", 3) == 0) {
        if (later[0] == name[0] && strcmp(later + 1, name + 4) == 0)
          return true;
      } else if (is_negative_form(later, name[0], name + 1)) {
        return true;
      }
      break;
    default:
      return false;
    }
  }
  return false;
}

// Ends the run; group is the text after the "{", at is where the group went wrong.
[[noreturn]] void invalid_group(driver_context& ctx, const char* group, const char* at) {
  // The end of the text is named in words: a NUL byte would make the message binary.
  if (*at == '\0')
    fatal(ctx.diag, "braced spec '%s' is invalid at its end", group);
  fatal(ctx.diag, "braced spec '%s' is invalid at '%c'", group, *at);
}

}  // namespace

const char* handle_braces(driver_context& ctx, const char* p) {
  const char* orig = p;
  const char* d_atom = nullptr;
  size_t d_length = 0;

  bool a_must_be_last = false;
  bool ordered_set = false;
  bool disjunct_set = false;
  bool disj_matched = false;
  bool disj_starred = true;
  bool n_way_choice = false;
  bool n_way_matched = false;

  do {
    if (a_must_be_last)
      invalid_group(ctx, orig, p);

    atom a;
    p = read_atom(p, a);
    switch (*p) {
    case '&':
    case '}':
      ordered_set = true;
      if (disjunct_set || n_way_choice || a.negated || a.suffix || a.length == 0)
        invalid_group(ctx, orig, p);
      mark_matching_switches(ctx, a);
      if (*p == '}')
        process_marked_switches(ctx);
      break;

    case '|':
    case ':':
      disjunct_set = true;
      if (ordered_set)
        invalid_group(ctx, orig, p);

      if (a.length == 0) {
        // Only the otherwise-clause of an n-way choice may test nothing.
        if (!n_way_choice || disj_matched || *p == '|' || a.negated || a.suffix || a.starred)
          invalid_group(ctx, orig, p);
        a_must_be_last = true;
        disj_matched = !n_way_matched;
        disj_starred = false;
      } else {
        if (a.suffix && a.starred)
          invalid_group(ctx, orig, p);
        if (!a.starred)
          disj_starred = false;
        // Once something matched, later atoms are not tested, so they decide
        // no switch's liveness.
        if (!disj_matched && !n_way_matched) {
          bool a_matched = a.suffix ? input_suffix_matches(ctx, a) : switch_matches(ctx, a);
          if (a_matched != a.negated) {
            disj_matched = true;
            d_atom = a.name;
            d_length = a.length;
          }
        }
      }

      if (*p == ':') {
        p = process_brace_body(ctx, p + 1, d_atom, d_length, disj_starred,
                               disj_matched && !n_way_matched);
        if (!p)
          return nullptr;
        if (*p == ';') {
          n_way_choice = true;
          n_way_matched |= disj_matched;
          disj_matched = false;
          disj_starred = true;
          d_atom = nullptr;
          d_length = 0;
        }
      }
      break;

    default:
      invalid_group(ctx, orig, p);
    }
  } while (*p++ != '}');

  return p;
}

int check_live_switch(driver_context& ctx, int switchnum, int prefix_length) {
  switchstr& sw = ctx.opts.switches[switchnum];
  // A suppressed switch is gone for every test, even the ones that decide nothing.
  if (sw.live_cond == SWITCH_SUPPRESSED)
    return 0;
  // A prefix of at most one character would let every opposite switch
  // cancel every other, so such a test sees (and passes) both.
  if (prefix_length == 0 || prefix_length == 1)
    return 1;
  if (sw.live_cond != SWITCH_UNDECIDED)
    return sw.live_cond == SWITCH_LIVE_YES;

  if (cancelled_by_later_switch(ctx, switchnum)) {
    sw.validated = 1;
    sw.live_cond = SWITCH_CANCELLED;
    return 0;
  }
  sw.live_cond = SWITCH_LIVE_YES;
  return 1;
}

void give_switch(driver_context& ctx, int switchnum, int omit_first_word) {
  if (ctx.opts.switches[switchnum].live_cond == SWITCH_SUPPRESSED)
    return;

  if (!omit_first_word) {
    do_spec_1(ctx, "-", 0, nullptr);
    do_spec_1(ctx, ctx.opts.switches[switchnum].part1, 1, nullptr);
  }

  if (const char** args = ctx.opts.switches[switchnum].args) {
    for (; *args; args++) {
      const char* arg = *args;
      do_spec_1(ctx, " ", 0, nullptr);
      if (const char* suffix_subst = ctx.eval.suffix_subst) {
        // The suffix is the part from the last "." of the last path component.
        size_t length = strlen(arg);
        size_t stem = length;
        for (size_t k = length; k > 0 && !is_dir_separator(arg[k - 1], *ctx.host); k--)
          if (arg[k - 1] == '.') {
            stem = k - 1;
            break;
          }
        std::string base(arg, stem);
        do_spec_1(ctx, base.c_str(), 1, nullptr);
        do_spec_1(ctx, suffix_subst, 1, nullptr);
      } else {
        do_spec_1(ctx, arg, 1, nullptr);
      }
    }
  }

  do_spec_1(ctx, " ", 0, nullptr);
  ctx.opts.switches[switchnum].validated = 1;
}

namespace {
const char* validate_group(driver_context& ctx, const char* start);
}  // namespace

const char* validate_switches(driver_context& ctx, const char* start) {
  enter_spec_nesting(ctx);
  const char* p = validate_group(ctx, start);
  ctx.eval.nesting_depth--;
  return p;
}

namespace {

const char* validate_group(driver_context& ctx, const char* start) {
  const char* p = start;
  for (;;) {
    atom a;
    p = read_atom(p, a);
    if (!a.suffix)
      for (int i = 0; i < ctx.opts.n_switches; i++)
        if (!ctx.opts.switches[i].validated &&
            name_matches(ctx.opts.switches[i].part1, a.name, a.length, a.starred))
          ctx.opts.switches[i].validated = 1;

    // Only an operator is stepped over: after "%<S " the walk must still see
    // a "%{" that follows.
    if (!*p || !strchr("|&:;}", *p))
      return p;
    p++;
    if (*p && (p[-1] == '|' || p[-1] == '&'))
      continue;

    if (*p && p[-1] == ':') {
      // Up to the next "%", ";" or "}" in one step.
      while ((p += strcspn(p, "%;}")), *p == '%') {
        p++;
        if (*p == '{' || *p == '<')
          p = validate_switches(ctx, p + 1);
        else if (p[0] == 'W' && p[1] == '{')
          p = validate_switches(ctx, p + 2);
      }
      if (*p)
        p++;
      if (*p && p[-1] == ';')
        continue;
    }
    return p;
  }
}

}  // namespace

}  // namespace tern
