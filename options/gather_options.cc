#include "options/gather_options.h"

#include <cstdlib>
#include <cstring>

#include "driver/context.h"

namespace tern {

namespace {

constexpr char variable_name[] = "GATHER_TERN_OPTIONS";

// Appends text for a single-quoted shell word: an apostrophe closes the
// word, an escaped one follows, and a new word opens.
void grow_quoted(obstack& ob, const char* text) {
  for (const char* quote; (quote = strchr(text, '\'')) != nullptr; text = quote + 1) {
    ob.grow(text, static_cast<size_t>(quote - text));
    ob.grow("'\\''", 4);
  }
  ob.grow(text, strlen(text));
}

}  // namespace

const char* gather_tern_options_text(driver_context& ctx) {
  obstack& ob = ctx.gather_obstack;
  ob.grow(variable_name, strlen(variable_name));
  ob.grow1('=');
  for (int i = 0; i < ctx.opts.n_switches; i++) {
    const switchstr& sw = ctx.opts.switches[static_cast<size_t>(i)];
    // The separator is written even for a suppressed switch.
    if (i != 0)
      ob.grow1(' ');
    if (sw.live_cond == SWITCH_SUPPRESSED)
      continue;
    ob.grow("'-", 2);
    grow_quoted(ob, sw.part1);
    ob.grow1('\'');
    for (const char** arg = sw.args; arg && *arg; arg++) {
      ob.grow(" '", 2);
      grow_quoted(ob, *arg);
      ob.grow1('\'');
    }
  }
  ob.grow1('\0');
  return static_cast<const char*>(ob.finish());
}

void set_gather_tern_options(driver_context& ctx) {
  // The environment keeps a copy: the text is built anew for every command and released.
  obstack& ob = ctx.gather_obstack;
  char* mark = ob.object_size() == 0 ? ob.mark() : nullptr;
  const char* text = gather_tern_options_text(ctx);
  setenv(variable_name, text + strlen(variable_name) + 1, 1);
  if (mark)
    ob.release(mark);
}

}  // namespace tern
