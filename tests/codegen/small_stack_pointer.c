// Devices with an 8-bit stack pointer have no SPH (its I/O address is reserved): frames, stack
// arguments, variable-length arrays and the C library's shared prologue (libtern's
// __prologue_saves__ and __epilogue_restores__, which bsearch uses) read and write SPL alone,
// and every frame is undone.
// devices: attiny2313 attiny25
// levels: -O0 -O1 -Os -O2
// expect: args 137 -7
// expect: array 76 19
// expect: vla 15 4
// expect: indirect 77 0
// expect: bsearch 3 1
// expect: sp 0 0
// image-lacks: \t(in|out)\t.*\b0x3e\b
#include <avr/pgmspace.h>
#include <stdint.h>
#include <stdlib.h>

#include "console.h"

CONSOLE_ANNOUNCE();

static void print_int(int v) {
  if (v < 0) {
    console_putc('-');
    v = -v;
  }
  console_unsigned((uint16_t)v);
}

/* The devices have 128 bytes of RAM: the labels stay in flash. */
static void print_line(const char* label, int a, int b) {
  for (char c; (c = pgm_read_byte(label)) != 0; label++)
    console_putc(c);
  console_putc(' ');
  print_int(a);
  console_putc(' ');
  print_int(b);
  console_putc('\n');
}

volatile uint8_t seed = 3;

/* Ten bytes, each in a register pair: the last one is passed on the stack. */
__attribute__((noinline)) int ten(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f,
                                  uint8_t g, uint8_t h, uint8_t i, int8_t j) {
  return a + b + c + d + e + f + g + h + i - (j << 3);
}

__attribute__((noinline)) void fill(uint8_t* p, uint8_t n, uint8_t step) {
  for (uint8_t i = 0; i < n; i++)
    p[i] = (uint8_t)(i * step);
}

__attribute__((noinline)) uint8_t array(void) {
  uint8_t buf[16];
  fill(buf, sizeof buf, seed);
  uint8_t s = 0;
  for (uint8_t i = 0; i < 5; i++)
    s += buf[i * 2];
  return s + buf[15] - buf[14] + 13;
}

__attribute__((noinline)) uint16_t vla(uint8_t n) {
  uint8_t v[n];
  fill(v, n, 1);
  uint16_t s = 0;
  for (uint8_t i = 0; i < n; i++)
    s += v[i] + 1;
  return s;
}

uint8_t (*volatile through)(void) = array;

static int compare(const void* a, const void* b) {
  return *(const uint8_t*)a - *(const uint8_t*)b;
}

int main(void) {
  uint8_t sp_before = SPL;
  print_line(PSTR("args"), ten(10, 20, 30, 40, 1, 2, 3, 4, seed, -seed), 3 - 10 * (seed - 2));
  print_line(PSTR("array"), array(), 19);
  print_line(PSTR("vla"), vla(5), vla(seed + 1) - 6);
  print_line(PSTR("indirect"), through() + 1, 0);
  static const uint8_t sorted[] = {2, 3, 5, 7, 11};
  uint8_t key = seed + 4, second = seed;
  const uint8_t* found = bsearch(&key, sorted, sizeof sorted, 1, compare);
  print_line(PSTR("bsearch"), found - sorted,
             bsearch(&second, sorted, 2, 1, compare) == sorted + 1);
  /* Every frame and every call's stack arguments are given back. */
  print_line(PSTR("sp"), SPL - sp_before, 0);
  return 0;
}
