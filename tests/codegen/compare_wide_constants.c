// A 32- or 64-bit compare with a constant takes each zero byte of the constant's upper part
// from __zero_reg__ (cpc r, r1) instead of loading zeros into registers with ldi.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// asm-levels: -O1 -Os -O2
// asm-lacks: below_200 cpc\tr\d+, r([02-9]|[12]\d|3[01])
// asm-lacks: is_five cpc\tr\d+, r([02-9]|[12]\d|3[01])
// expect: u32 3 s32 2 u64 1 mixed 2
#include "support.h"

volatile unsigned long u32s[] = {0, 199, 200, 0x100c7UL, 0xffffffffUL, 150};
volatile long s32s[] = {70000L, 70001L, -70001L, 0x7fffffffL, 69999L, -1};
volatile unsigned long long u64s[] = {5, 0x100000005ULL, 6, 0x0500000000000000ULL};
volatile unsigned long mixed[] = {0x12340056UL, 0x12340057UL, 0x13340056UL, 0x12340056UL};
volatile unsigned char count;

__attribute__((noinline)) void below_200(unsigned long x) {
  if (x < 200UL)
    ++count;
}

__attribute__((noinline)) void above_70000(long x) {
  if (x > 70000L)
    ++count;
}

__attribute__((noinline)) void is_five(unsigned long long x) {
  if (x == 5)
    ++count;
}

// A constant with no zero byte in its upper half keeps its register pair.
__attribute__((noinline)) void is_mixed(unsigned long x) {
  if (x == 0x12340056UL)
    ++count;
}

int main(void) {
  console_stdout();
  for (unsigned char i = 0; i < 6; ++i)
    below_200(u32s[i]);
  printf("u32 %u", count);
  count = 0;
  for (unsigned char i = 0; i < 6; ++i)
    above_70000(s32s[i]);
  printf(" s32 %u", count);
  count = 0;
  for (unsigned char i = 0; i < 4; ++i)
    is_five(u64s[i]);
  printf(" u64 %u", count);
  count = 0;
  for (unsigned char i = 0; i < 4; ++i)
    is_mixed(mixed[i]);
  printf(" mixed %u\n", count);
  return 0;
}
