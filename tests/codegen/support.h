/* What every code-generation case includes: the C library's stdio writes to the simulator's
   console, and main's return ends the simulation. Each case names at its top the devices and
   optimisation levels it is built for and the lines it must print:
     // devices: atmega328p atmega2560
     // levels: -O0 -O1 -Os -O2
     // expect: R 100005 7 123456            (one line each, in order)
     // asm-lacks: main push                 (optional: an instruction the function's code
                                             must not contain)
     // asm-seq: loop dec brne               (optional: instructions that must follow one
                                             another in the function's code)
     // asm-levels: -O1 -Os -O2              (optional: the levels asm- lines hold at)
     // image-lacks: \tsbi\t                  (optional: a regular expression no line of the
                                             linked program's disassembly may match)
     // sources: other.S                      (optional: more files of the program)
     // symbols: \sw\s+\*UND\*.*\shook$       (optional: a regular expression some line of
                                             the linked program's symbol table must match)
   run_case.sh builds and runs it once for each device and level. */
#ifndef CODEGEN_SUPPORT_H
#define CODEGEN_SUPPORT_H

#include <stdio.h>

#include "console.h"

CONSOLE_ANNOUNCE();

static int console_stream_put(char c, FILE* stream) {
  (void)stream;
  console_putc(c);
  return 0;
}

static FILE console_stream = FDEV_SETUP_STREAM(console_stream_put, NULL, _FDEV_SETUP_WRITE);

/* Call first in main. */
static inline void console_stdout(void) { stdout = &console_stream; }

#endif
