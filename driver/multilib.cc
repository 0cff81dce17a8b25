#include "driver/multilib.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "driver/context.h"
#include "support/diagnostics.h"

namespace tern {

namespace {

// One library variant per entry: its directory, then the switches that must
// (or, with "!", must not) be in effect.
constexpr const char* multilib_raw[] = {
    ". !mmcu=avr2 !mmcu=avr3 !mmcu=avr4 !mmcu=avr5 !mmcu=avr6;",
    "avr2 mmcu=avr2 !mmcu=avr3 !mmcu=avr4 !mmcu=avr5 !mmcu=avr6;",
    "avr3 !mmcu=avr2 mmcu=avr3 !mmcu=avr4 !mmcu=avr5 !mmcu=avr6;",
    "avr4 !mmcu=avr2 !mmcu=avr3 mmcu=avr4 !mmcu=avr5 !mmcu=avr6;",
    "avr5 !mmcu=avr2 !mmcu=avr3 !mmcu=avr4 mmcu=avr5 !mmcu=avr6;",
    "avr6 !mmcu=avr2 !mmcu=avr3 !mmcu=avr4 !mmcu=avr5 mmcu=avr6;",
};

// A device switch and the architecture switch it stands for. Devices of
// the avr1 and avr2 families have none: they get the default variant.
constexpr const char* multilib_matches_raw[] = {
    // avr3
    "mmcu=atmega103 mmcu=avr3;",
    "mmcu=atmega603 mmcu=avr3;",
    "mmcu=at43usb320 mmcu=avr3;",
    "mmcu=at43usb355 mmcu=avr3;",
    "mmcu=at90usb82 mmcu=avr3;",
    "mmcu=at90usb162 mmcu=avr3;",
    "mmcu=at76c711 mmcu=avr3;",
    // avr4
    "mmcu=atmega48 mmcu=avr4;",
    "mmcu=atmega8 mmcu=avr4;",
    "mmcu=atmega8515 mmcu=avr4;",
    "mmcu=atmega8535 mmcu=avr4;",
    "mmcu=atmega88 mmcu=avr4;",
    "mmcu=atmega8hva mmcu=avr4;",
    "mmcu=at90pwm1 mmcu=avr4;",
    "mmcu=at90pwm2 mmcu=avr4;",
    "mmcu=at90pwm3 mmcu=avr4;",
    // avr5
    "mmcu=atmega16 mmcu=avr5;",
    "mmcu=atmega161 mmcu=avr5;",
    "mmcu=atmega162 mmcu=avr5;",
    "mmcu=atmega163 mmcu=avr5;",
    "mmcu=atmega164p mmcu=avr5;",
    "mmcu=atmega165 mmcu=avr5;",
    "mmcu=atmega165p mmcu=avr5;",
    "mmcu=atmega168 mmcu=avr5;",
    "mmcu=atmega169 mmcu=avr5;",
    "mmcu=atmega169p mmcu=avr5;",
    "mmcu=atmega32 mmcu=avr5;",
    "mmcu=atmega323 mmcu=avr5;",
    "mmcu=atmega324p mmcu=avr5;",
    "mmcu=atmega325 mmcu=avr5;",
    "mmcu=atmega325p mmcu=avr5;",
    "mmcu=atmega3250 mmcu=avr5;",
    "mmcu=atmega3250p mmcu=avr5;",
    "mmcu=atmega329 mmcu=avr5;",
    "mmcu=atmega329p mmcu=avr5;",
    "mmcu=atmega3290 mmcu=avr5;",
    "mmcu=atmega3290p mmcu=avr5;",
    "mmcu=atmega406 mmcu=avr5;",
    "mmcu=atmega64 mmcu=avr5;",
    "mmcu=atmega640 mmcu=avr5;",
    "mmcu=atmega644 mmcu=avr5;",
    "mmcu=atmega644p mmcu=avr5;",
    "mmcu=atmega645 mmcu=avr5;",
    "mmcu=atmega6450 mmcu=avr5;",
    "mmcu=atmega649 mmcu=avr5;",
    "mmcu=atmega6490 mmcu=avr5;",
    "mmcu=atmega128 mmcu=avr5;",
    "mmcu=atmega1280 mmcu=avr5;",
    "mmcu=atmega1281 mmcu=avr5;",
    "mmcu=atmega16hva mmcu=avr5;",
    "mmcu=at90can32 mmcu=avr5;",
    "mmcu=at90can64 mmcu=avr5;",
    "mmcu=at90can128 mmcu=avr5;",
    "mmcu=at90usb646 mmcu=avr5;",
    "mmcu=at90usb647 mmcu=avr5;",
    "mmcu=at90usb1286 mmcu=avr5;",
    "mmcu=at90usb1287 mmcu=avr5;",
    "mmcu=at94k mmcu=avr5;",
    // avr6
    "mmcu=atmega2560 mmcu=avr6;",
    "mmcu=atmega2561 mmcu=avr6;",
    // the architectures themselves
    "mmcu=avr2 mmcu=avr2;",
    "mmcu=avr3 mmcu=avr3;",
    "mmcu=avr4 mmcu=avr4;",
    "mmcu=avr5 mmcu=avr5;",
    "mmcu=avr6 mmcu=avr6;",
};

// Combinations of switches for which no variant is used at all (none here).
constexpr std::array<const char*, 0> multilib_exclusions_raw{};

constexpr const char* multilib_defaults_raw[] = {"mmcu=avr2"};

// One blank-ended word of a variant entry; "!" is part of text.
struct word {
  const char* text;
  int len;
};

const char* or_empty(const char* text) { return text ? text : ""; }

bool same_text(const char* a, int a_len, const char* b, int b_len) {
  return a_len == b_len && memcmp(a, b, static_cast<size_t>(a_len)) == 0;
}

// Reads the word starting at p up to its blank (the path of an entry, the
// option of a match); fatal with message and whole when the text ends
// first. Leaves p after the blank.
word read_path(driver_context& ctx, const char*& p, const char* message, const char* whole) {
  const char* start = p;
  while (*p != ' ') {
    if (*p == '\0')
      fatal(ctx.diag, message, whole);
    p++;
  }
  word path{start, static_cast<int>(p - start)};
  p++;
  return path;
}

// Reads the words of an entry up to its ";" (fatal with message and whole
// when the text ends first). Leaves p after the ";".
std::vector<word> read_words(driver_context& ctx, const char*& p, const char* message,
                             const char* whole) {
  std::vector<word> words;
  while (*p != ';') {
    const char* start = p;
    while (*p != ' ' && *p != ';') {
      if (*p == '\0')
        fatal(ctx.diag, message, whole);
      p++;
    }
    words.push_back({start, static_cast<int>(p - start)});
    if (*p == ' ')
      p++;
  }
  p++;
  return words;
}

// Whether the words of an entry hold, evaluated left to right until one
// fails; a leading "!" inverts a word. With defaults_help a default switch
// never makes its word fail, and *without_defaults tells whether every word
// held without that help.
bool words_hold(driver_context& ctx, const std::vector<word>& words, bool defaults_help,
                bool* without_defaults) {
  bool ok = true;
  bool ndfltok = true;
  for (const word& w : words) {
    const char* text = w.text;
    int len = w.len;
    bool negated = len > 0 && text[0] == '!';
    if (negated) {
      text++;
      len--;
    }
    ok = used_arg(ctx, text, len) != negated;
    if (!ok)
      ndfltok = false;
    if (defaults_help && default_arg(ctx, text, len))
      ok = true;
    if (!ok)
      break;
  }
  if (without_defaults)
    *without_defaults = ndfltok;
  return ok;
}

struct match_entry {
  word from;
  word to;
  bool terminated;  // ended by ";"; an unended last entry never matches
};

std::vector<match_entry> parse_matches(driver_context& ctx) {
  const char* whole = or_empty(ctx.spec_table.multilib_matches);
  const char* message = "multilib spec '%s' is invalid";
  std::vector<match_entry> matches;
  for (const char* q = whole; *q;) {
    word from = read_path(ctx, q, message, whole);
    const char* start = q;
    while (*q != '\0' && *q != ';') {
      if (*q == ' ')
        fatal(ctx.diag, message, whole);
      q++;
    }
    word to{start, static_cast<int>(q - start)};
    bool terminated = *q == ';';
    if (terminated)
      q++;
    matches.push_back({from, to, terminated});
  }
  return matches;
}

void add_mswitch(multilib_state& ml, const char* str, int len) {
  ml.mswitches.push_back({str, nullptr, len, 0});
  ml.n_mswitches = static_cast<int>(ml.mswitches.size());
}

// A default joins the switches in effect when it is an alternative of some
// group of multilib_options and no alternative of that group is in effect.
void add_default_if_unopposed(driver_context& ctx, const mdswitchstr& d) {
  const char* q = or_empty(ctx.spec_table.multilib_options);
  while (*q) {
    while (*q == ' ')
      q++;
    const char* group = q;
    while (*q && *q != ' ')
      q++;
    const char* group_end = q;

    std::vector<word> alternatives;
    bool has_default = false;
    for (const char* a = group;;) {
      const char* a_end = a;
      while (a_end < group_end && *a_end != '/')
        a_end++;
      alternatives.push_back({a, static_cast<int>(a_end - a)});
      has_default = has_default || same_text(a, static_cast<int>(a_end - a), d.str, d.len);
      if (a_end == group_end)
        break;
      a = a_end + 1;
    }
    if (!has_default)
      continue;
    for (const word& alternative : alternatives)
      if (used_arg(ctx, alternative.text, alternative.len))
        return;
    add_mswitch(ctx.multilib, d.str, d.len);
    return;
  }
}

void build_mswitches(driver_context& ctx) {
  multilib_state& ml = ctx.multilib;
  ml.mswitches_built = true;
  std::vector<match_entry> matches = parse_matches(ctx);
  for (int i = 0; i < ctx.opts.n_switches; i++) {
    const switchstr& sw = ctx.opts.switches[i];
    if (sw.live_cond == SWITCH_SUPPRESSED)
      continue;
    int len = static_cast<int>(strlen(sw.part1));
    for (const match_entry& m : matches)
      if (m.terminated && same_text(sw.part1, len, m.from.text, m.from.len)) {
        add_mswitch(ml, m.to.text, m.to.len);
        break;
      }
  }
  for (int i = 0; i < ml.n_mdswitches; i++)
    add_default_if_unopposed(ctx, ml.mdswitches[i]);
}

void split_defaults(driver_context& ctx) {
  multilib_state& ml = ctx.multilib;
  ml.mdswitches.clear();
  for (const char* p = or_empty(ctx.spec_table.multilib_defaults);;) {
    while (*p == ' ' || *p == '\t')
      p++;
    if (*p == '\0')
      break;
    const char* start = p;
    while (*p && *p != ' ' && *p != '\t')
      p++;
    size_t len = static_cast<size_t>(p - start);
    ml.mdswitches.push_back({ctx.multilib_obstack.copy0(start, len), static_cast<int>(len)});
  }
  ml.n_mdswitches = static_cast<int>(ml.mdswitches.size());
}

// Whether holds(words) is true for some exclusion entry, read in order up
// to the first that holds (fatal with message when an entry is cut short).
template <typename Holds>
bool some_exclusion(driver_context& ctx, const char* message, Holds holds) {
  const char* whole = or_empty(ctx.spec_table.multilib_exclusions);
  for (const char* p = whole; *p;) {
    if (*p == '\n') {
      p++;
      continue;
    }
    if (holds(read_words(ctx, p, message, whole)))
      return true;
  }
  return false;
}

// Calls visit(path, words) for the select entries in order until it returns
// false (fatal when an entry read is cut short).
template <typename Visit> void for_each_select_entry(driver_context& ctx, Visit visit) {
  const char* whole = or_empty(ctx.spec_table.multilib_select);
  const char* message = "multilib select '%s' is invalid";
  for (const char* p = whole; *p;) {
    if (*p == '\n') {
      p++;
      continue;
    }
    word path = read_path(ctx, p, message, whole);
    if (!visit(path, read_words(ctx, p, message, whole)))
      return;
  }
}

// Whether some exclusion entry holds, so that no variant is used.
bool excluded(driver_context& ctx) {
  return some_exclusion(
      ctx, "multilib exclusions '%s' is invalid",
      [&ctx](const std::vector<word>& words) { return words_hold(ctx, words, false, nullptr); });
}

// Whether an exclusion entry matches the words of a select entry: each of
// its words is one of them or a default ("!" counts in both).
bool excluded_for_print(driver_context& ctx, const std::vector<word>& select_words) {
  return some_exclusion(ctx, "multilib exclusion '%s' is invalid",
                        [&](const std::vector<word>& words) {
                          for (const word& w : words) {
                            bool found = default_arg(ctx, w.text, w.len);
                            for (const word& s : select_words)
                              found = found || same_text(w.text, w.len, s.text, s.len);
                            if (!found)
                              return false;
                          }
                          return true;
                        });
}

}  // namespace

void build_multilib_texts(driver_context& ctx) {
  obstack& ob = ctx.multilib_obstack;
  auto join = [&ob](auto& entries, const char* separator) {
    bool first = true;
    for (std::string_view entry : entries) {
      if (!first)
        ob.grow(separator, strlen(separator));
      ob.grow(entry.data(), entry.size());
      first = false;
    }
    ob.grow1('\0');
    return static_cast<const char*>(ob.finish());
  };
  spec_table_state& t = ctx.spec_table;
  t.multilib_select = join(multilib_raw, "");
  t.multilib_matches = join(multilib_matches_raw, "");
  t.multilib_exclusions = join(multilib_exclusions_raw, "");
  t.multilib_defaults = join(multilib_defaults_raw, " ");
}

int used_arg(driver_context& ctx, const char* p, int len) {
  multilib_state& ml = ctx.multilib;
  if (!ml.mswitches_built)
    build_mswitches(ctx);
  for (const mswitchstr& m : ml.mswitches)
    if (same_text(p, len, m.str, m.len))
      return 1;
  return 0;
}

int default_arg(driver_context& ctx, const char* p, int len) {
  for (const mdswitchstr& d : ctx.multilib.mdswitches)
    if (same_text(p, len, d.str, d.len))
      return 1;
  return 0;
}

void choose_multilib_dir(driver_context& ctx) {
  multilib_state& ml = ctx.multilib;
  split_defaults(ctx);
  if (excluded(ctx))
    return;

  bool first = true;
  for_each_select_entry(ctx, [&](word path, const std::vector<word>& words) {
    bool ndfltok;
    bool ok = words_hold(ctx, words, true, &ndfltok);

    const char* colon = static_cast<const char*>(memchr(path.text, ':', path.len));
    if (ok && first) {
      if (!same_text(path.text, path.len, ".", 1)) {
        int dir_len = colon ? static_cast<int>(colon - path.text) : path.len;
        ml.multilib_dir = ctx.multilib_obstack.copy0(path.text, static_cast<size_t>(dir_len));
      }
      first = false;
    }
    if (ndfltok && colon) {
      const char* end = path.text + path.len;
      ml.multilib_os_dir =
          ctx.multilib_obstack.copy0(colon + 1, static_cast<size_t>(end - colon - 1));
      return false;
    }
    return true;
  });

  if (!ml.multilib_dir && ml.multilib_os_dir && strcmp(ml.multilib_os_dir, ".") == 0)
    ml.multilib_os_dir = nullptr;
  else if (ml.multilib_dir && !ml.multilib_os_dir)
    ml.multilib_os_dir = ml.multilib_dir;
}

void print_multilib_table(driver_context& ctx) {
  const char* extra = or_empty(ctx.spec_table.multilib_extra);
  const char* last_path = nullptr;
  int last_path_len = 0;
  for_each_select_entry(ctx, [&](word path, const std::vector<word>& words) {
    bool skip = path.len >= 2 && path.text[0] == '.' && path.text[1] == ':';
    if (excluded_for_print(ctx, words))
      skip = true;
    if (!skip) {
      skip = last_path && same_text(last_path, last_path_len, path.text, path.len);
      last_path = path.text;
      last_path_len = path.len;
    }
    // A directory that differs only by a default is the directory printed without it.
    for (const word& w : words)
      if (!skip && (w.len == 0 || w.text[0] != '!') && default_arg(ctx, w.text, w.len))
        skip = true;
    if (skip)
      return true;

    const char* colon = static_cast<const char*>(memchr(path.text, ':', path.len));
    printf("%.*s;", colon ? static_cast<int>(colon - path.text) : path.len, path.text);
    for (const word& w : words)
      if (w.len == 0 || w.text[0] != '!')
        printf("@%.*s", w.len, w.text);
    for (const char* q = extra; *q;) {
      while (*q == ' ')
        q++;
      const char* start = q;
      while (*q && *q != ' ')
        q++;
      if (q > start)
        printf("@%.*s", static_cast<int>(q - start), start);
    }
    putchar('\n');
    return true;
  });
}

}  // namespace tern
