/* What every program of the size benchmark includes: a line of output on the simulator's
   console ("NAME 1a2b"), so that the benchmark's check can run it. The firmware code of each
   program is in its own file; this part is the same for every compiler. */
#ifndef BENCH_SIZE_BENCH_H
#define BENCH_SIZE_BENCH_H

#include <stdint.h>

#include "console.h"

CONSOLE_ANNOUNCE();

/* Prints "NAME xxxx" with the value in hexadecimal. */
static void __attribute__((noinline)) report(const char* name, uint16_t value) {
  console_puts(name);
  console_putc(' ');
  console_hex(value >> 8);
  console_hex(value & 0xff);
  console_putc('\n');
}

/* Defeats constant folding: the data a program works on comes from memory. */
#define OPAQUE(x) (*(volatile __typeof__(x)*)&(x))

#endif
