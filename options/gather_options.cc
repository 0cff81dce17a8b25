#include "options/gather_options.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "options/option_context.h"
#include "options/options.h"
#include "support/diagnostics.h"
#include "support/host.h"
#include "support/obstack.h"

namespace tern {

namespace {

constexpr char variable_name[] = "GATHER_TERN_OPTIONS";

// Appends text for a single-quoted shell word: an apostrophe closes the
// word, an escaped one follows, and a new word opens.
void append_quoted(std::string& out, const char* text) {
  for (const char* quote; (quote = strchr(text, '\'')) != nullptr; text = quote + 1) {
    out.append(text, static_cast<size_t>(quote - text));
    out.append("'\\''");
  }
  out.append(text);
}

// The group of one switch: the switch and each of its arguments as a quoted word.
std::string switch_group(const switchstr& sw) {
  std::string group = "'-";
  append_quoted(group, sw.part1);
  group += '\'';
  for (const char** arg = sw.args; arg && *arg; arg++) {
    group += " '";
    append_quoted(group, *arg);
    group += '\'';
  }
  return group;
}

}  // namespace

const char* gather_tern_options_text(option_context& ctx, size_t limit, gather_counts* counts) {
  obstack& ob = ctx.gather_obstack;
  ob.grow(variable_name, strlen(variable_name));
  ob.grow1('=');
  size_t length = strlen(variable_name) + 1;
  gather_counts seen;
  bool full = false;
  for (int i = 0; i < ctx.opts.n_switches; i++) {
    const switchstr& sw = ctx.opts.switches[static_cast<size_t>(i)];
    if (sw.live_cond == SWITCH_SUPPRESSED) {
      // The separator is written even for a suppressed switch.
      if (i != 0 && !full && length + 2 <= limit) {
        ob.grow1(' ');
        length++;
      }
      continue;
    }
    seen.switches++;
    if (full)
      continue;
    std::string group = switch_group(sw);
    size_t separator = i != 0 ? 1 : 0;
    // Room for the group and the terminating null.
    if (length + separator + group.size() + 1 > limit) {
      full = true;
      continue;
    }
    if (separator)
      ob.grow1(' ');
    ob.grow(group.data(), group.size());
    length += separator + group.size();
    seen.exported++;
  }
  ob.grow1('\0');
  if (counts)
    *counts = seen;
  return static_cast<const char*>(ob.finish());
}

void set_gather_tern_options(option_context& ctx) {
  // The environment keeps a copy: the text is built anew for every command and released.
  obstack& ob = ctx.gather_obstack;
  char* mark = ob.object_size() == 0 ? ob.mark() : nullptr;
  gather_counts counts;
  const char* text = gather_tern_options_text(ctx, ctx.host->max_environment_entry, &counts);
  if (counts.exported < counts.switches && !ctx.opts.gather_options_cut_reported) {
    ctx.opts.gather_options_cut_reported = true;
    error(ctx.diag,
          "warning: %s holds only the first %d of %d switches: the whole list is longer than "
          "the %lu bytes a program can be given in one environment variable",
          variable_name, counts.exported, counts.switches, ctx.host->max_environment_entry);
  }
  setenv(variable_name, text + strlen(variable_name) + 1, 1);
  if (mark)
    ob.release(mark);
}

}  // namespace tern
