// x < K * 256 and x >= K * 256 (signed or unsigned) compare only the high byte of x: one cpi
// where the low byte needed a cp, a ldi and a cpc. 32-bit compares of the kind come narrowed.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// asm-levels: -O1 -Os -O2
// asm-lacks: below_7000 cpc
// asm-lacks: at_least_minus_512 cpc
// expect: u16 111000
// expect: s16 001111
// expect: u32 110000
// expect: s32 001111
#include "support.h"

volatile unsigned u16s[] = {0, 0x6fff, 0x6f00, 0x7000, 0x70ff, 0xffff};
volatile int s16s[] = {-32768, -513, -512, -257, 0, 32767};
volatile unsigned long u32s[] = {0, 0x2ffffUL, 0x30000UL, 0x300ffUL, 0x3ffffUL, 0xffffffffUL};
volatile long s32s[] = {-2147483647L - 1, -65537L, -65536L, -65535L, 0, 0x7fffffffL};
volatile unsigned char hits;

__attribute__((noinline)) char below_7000(unsigned x) {
  if (x < 0x7000)
    ++hits;
  return x < 0x7000 ? '1' : '0';
}

__attribute__((noinline)) char at_least_minus_512(int x) { return x >= -512 ? '1' : '0'; }

__attribute__((noinline)) char below_30000(unsigned long x) {
  return x < 0x30000UL ? '1' : '0';
}

__attribute__((noinline)) char at_least_minus_65536(long x) { return x > -65537L ? '1' : '0'; }

int main(void) {
  console_stdout();
  printf("u16 ");
  for (unsigned char i = 0; i < 6; ++i)
    putchar(below_7000(u16s[i]));
  printf("\ns16 ");
  for (unsigned char i = 0; i < 6; ++i)
    putchar(at_least_minus_512(s16s[i]));
  printf("\nu32 ");
  for (unsigned char i = 0; i < 6; ++i)
    putchar(below_30000(u32s[i]));
  printf("\ns32 ");
  for (unsigned char i = 0; i < 6; ++i)
    putchar(at_least_minus_65536(s32s[i]));
  printf("\n");
  return hits == 3 ? 0 : 1;
}
