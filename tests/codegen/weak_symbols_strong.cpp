// The other file of weak_symbols.c: strong definitions of what that file declares weak, and
// weak declarations of C++ functions.
#include <stdio.h>

extern "C" {
extern const char* strong_called;
void hook_present(void) {}
int value_present = 7;
void event_replaced(void) { strong_called = "strong"; }
void cxx_checks(void);
}

void cxx_missing() __attribute__((weak));
void cxx_present() __attribute__((weak));

void cxx_checks(void) {
  const char* missing = "skipped";
  if (cxx_missing) {
    cxx_missing();
    missing = "called";
  }
  const char* present = "skipped";
  if (cxx_present) {
    cxx_present();
    present = "called";
  }
  printf("c++ missing=%s present=%s\n", missing, present);
}
