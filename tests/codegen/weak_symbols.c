// Weak symbols as firmware uses them for hooks: a weak function or object that no file
// defines is 0 at the link, so the test of its address skips it; one that another file defines
// is used. A weak alias of a default handler stands until another file defines the name. The
// other file is C++, with weak declarations of its own.
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// sources: weak_symbols_strong.cpp
// expect: hooks missing=skipped present=called pragma=skipped
// expect: objects missing=none present=7
// expect: aliases kept=default replaced=strong
// expect: c++ missing=skipped present=called
// symbols: \sw\s+\*UND\*\s+\S+\shook_missing$
// symbols: \sw\s+\*UND\*\s+\S+\shook_pragma$
// symbols: \sw\s+\*UND\*\s+\S+\svalue_missing$
// symbols: \sw\s+\*UND\*\s+\S+\s_Z11cxx_missingv$
// symbols: \sw\s+F\s+\.text\s+\S+\sevent_kept$
// symbols: \sg\s+F\s+\.text\s+\S+\sevent_replaced$
#include "support.h"

void hook_missing(void) __attribute__((weak));
void hook_present(void) __attribute__((weak));
void hook_pragma(void);
#pragma weak hook_pragma
extern int value_missing __attribute__((weak));
extern int value_present __attribute__((weak));

// The C++ file's checks, and the hook its weak declaration finds.
void cxx_checks(void);
void cxx_present_hook(void) __asm__("_Z11cxx_presentv");
void cxx_present_hook(void) {}

static const char* default_called;

static void default_handler(void) { default_called = "default"; }
void event_kept(void) __attribute__((weak, alias("default_handler")));
void event_replaced(void) __attribute__((weak, alias("default_handler")));

// Set by the strong definitions of the other file.
const char* strong_called;

// "called" when the hook is there and runs, "skipped" when its address is 0.
static const char* run(void (*hook)(void)) {
  if (!hook)
    return "skipped";
  hook();
  return "called";
}

int main(void) {
  console_stdout();
  printf("hooks missing=%s present=%s pragma=%s\n", run(hook_missing), run(hook_present),
         run(hook_pragma));
  printf("objects missing=%s present=%d\n", &value_missing ? "defined" : "none",
         &value_present ? value_present : -1);
  event_kept();
  const char* kept = default_called;
  default_called = 0;
  event_replaced();
  printf("aliases kept=%s replaced=%s\n", kept, default_called ? default_called : strong_called);
  cxx_checks();
  return 0;
}
