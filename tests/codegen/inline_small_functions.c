// -fno-inline-small-functions: a small function that is not declared inline (and is no local
// function with a single call) is called, as the usual bootloader Makefiles ask to keep them
// small; the functions declared inline are inlined. (uses_plain's call of next is its last
// act, so it is a jump.)
// devices: atmega328p atmega2560
// levels: -O1 -Os -O2
// flags: -fno-inline-small-functions
// asm-seq: uses_plain jmp
// asm-lacks: uses_hinted call
// expect: plain 42 43
// expect: hinted 84 86
#include "support.h"

volatile unsigned char port = 41;

unsigned char next(void) { return (unsigned char)(port + 1); }

static inline unsigned char doubled(unsigned char v) { return (unsigned char)(v * 2); }

__attribute__((noinline)) unsigned char uses_plain(void) { return next(); }

__attribute__((noinline)) unsigned char uses_hinted(unsigned char v) { return doubled(v); }

int main(void) {
  console_stdout();
  unsigned char a = uses_plain();
  port = 42;
  printf("plain %u %u\n", a, uses_plain());
  printf("hinted %u %u\n", uses_hinted(42), uses_hinted(43));
  return 0;
}
