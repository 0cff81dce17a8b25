// __tern_fatal: how the C++ run-time pieces end a program that cannot go on (no memory for a
// plain new, a pure virtual call, a static object needed during its own initialisation). The
// reason goes to stderr when the program has set one up, then abort ends the program: exit
// status 1, interrupts off, the core halted (a simulator stops there).
#include <stdio.h>
#include <stdlib.h>

#include "fatal.h"

extern "C" void __tern_fatal(const char* reason) {
  // One character at a time: fputc alone is smaller than fputs and fputc together.
  if (stderr) {
    while (*reason)
      fputc(*reason++, stderr);
    fputc('\n', stderr);
  }
  abort();
}
