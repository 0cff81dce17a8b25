// A branch on a compare of 32- or 64-bit values branches on the compare's flags: it no longer
// turns the compare into a 0 or 1 in a register (ldi, a branch, mov) and tests that with andi.
// Every condition, signed and unsigned, against a variable and a constant, at the boundaries.
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// asm-levels: -O1 -Os -O2
// asm-lacks: ult32 andi
// asm-lacks: sge32 andi
// asm-lacks: eq64 andi
// asm-lacks: slt64 andi
// expect: u32 100 110 001 011 010 101
// expect: s32 100 110 001 011 010 101
// expect: u64 100 110 001 011 010 101
// expect: s64 100 110 001 011 010 101
// expect: const 1010 0110
#include <stdint.h>

#include "support.h"

volatile uint32_t u32[] = {5, 0x80000000UL, 0xffffffffUL};
volatile int32_t s32[] = {-70000L, 0, 70000L};
volatile uint64_t u64[] = {5, 0x8000000000000000ULL, 0xffffffffffffffffULL};
volatile int64_t s64[] = {-5000000000LL, 0, 5000000000LL};
volatile unsigned char taken;

#define BRANCH(name, type, op)                                                                     \
  __attribute__((noinline)) void name(type a, type b) {                                            \
    if (a op b)                                                                                    \
      ++taken;                                                                                     \
  }

BRANCH(ult32, uint32_t, <)
BRANCH(ule32, uint32_t, <=)
BRANCH(ugt32, uint32_t, >)
BRANCH(uge32, uint32_t, >=)
BRANCH(eq32, uint32_t, ==)
BRANCH(ne32, uint32_t, !=)
BRANCH(slt32, int32_t, <)
BRANCH(sle32, int32_t, <=)
BRANCH(sgt32, int32_t, >)
BRANCH(sge32, int32_t, >=)
BRANCH(seq32, int32_t, ==)
BRANCH(sne32, int32_t, !=)
BRANCH(ult64, uint64_t, <)
BRANCH(ule64, uint64_t, <=)
BRANCH(ugt64, uint64_t, >)
BRANCH(uge64, uint64_t, >=)
BRANCH(eq64, uint64_t, ==)
BRANCH(ne64, uint64_t, !=)
BRANCH(slt64, int64_t, <)
BRANCH(sle64, int64_t, <=)
BRANCH(sgt64, int64_t, >)
BRANCH(sge64, int64_t, >=)
BRANCH(seq64, int64_t, ==)
BRANCH(sne64, int64_t, !=)

// Prints, for one condition, whether it held for (v0, v1), (v1, v1) and (v2, v1).
#define ROW(fn, v)                                                                                 \
  do {                                                                                             \
    putchar(' ');                                                                                  \
    for (unsigned char i = 0; i < 3; ++i) {                                                        \
      taken = 0;                                                                                   \
      fn(v[i], v[1]);                                                                              \
      putchar('0' + taken);                                                                        \
    }                                                                                              \
  } while (0)

__attribute__((noinline)) char below_limit(uint32_t x) { return x < 100000UL ? '1' : '0'; }
__attribute__((noinline)) char negative64(int64_t x) { return x < 0 ? '1' : '0'; }

int main(void) {
  console_stdout();
  printf("u32");
  ROW(ult32, u32);
  ROW(ule32, u32);
  ROW(ugt32, u32);
  ROW(uge32, u32);
  ROW(eq32, u32);
  ROW(ne32, u32);
  printf("\ns32");
  ROW(slt32, s32);
  ROW(sle32, s32);
  ROW(sgt32, s32);
  ROW(sge32, s32);
  ROW(seq32, s32);
  ROW(sne32, s32);
  printf("\nu64");
  ROW(ult64, u64);
  ROW(ule64, u64);
  ROW(ugt64, u64);
  ROW(uge64, u64);
  ROW(eq64, u64);
  ROW(ne64, u64);
  printf("\ns64");
  ROW(slt64, s64);
  ROW(sle64, s64);
  ROW(sgt64, s64);
  ROW(sge64, s64);
  ROW(seq64, s64);
  ROW(sne64, s64);
  printf("\nconst %c%c%c%c %c%c%c%c\n", below_limit(u32[0]), below_limit(u32[1]),
         below_limit(99999UL), below_limit(100000UL), negative64(s64[1]), negative64(s64[0]),
         negative64(-1), negative64(s64[2]));
  return 0;
}
