// Code that stopped LLVM 14's AVR back end: lround and its kin ("Do not know how to expand
// the result of this operator!"), and an unexpanded stack-store pseudo instruction for calls
// with 64-bit stack arguments and for float comparisons passed to printf.
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// flags: -Wl,-u,lround,-u,lrint,--defsym=lroundf=lround,--defsym=lrintf=lrint
// expect: round 3 -3 4 -4 3 -2
// expect: callee 0 0 5 5 loop 3
// expect: cmp 1 0 1 0 1
#include <math.h>

#include "support.h"

volatile float f1 = 2.5f, f2 = -2.5f, f3 = 3.5f, f4 = -3.7f, f5 = 3.2f, f6 = -2.4f;

static long long seen_c, seen_d;
static int seen_a, seen_b;
__attribute__((noinline)) void callee(int a, int b, long long c, long long d) {
  seen_a = a;
  seen_b = b;
  seen_c = c;
  seen_d = d;
}
static int g = 5;
__attribute__((noinline)) void caller(void) {
  callee(0, 0, g, g);
  for (g = 0; g <= 2; g++)
    ;
}

int main(void) {
  console_stdout();
  /* LLVM calls these lroundf and lrintf, since double is float here; the flags above give
     those names the C library's functions. */
  printf("round %ld %ld %ld %ld %ld %ld\n", lround(f1), lround(f2), lround(f3), lround(f4),
         lrint(f5), lrint(f6));
  caller();
  printf("callee %d %d %ld %ld loop %d\n", seen_a, seen_b, (long)seen_c, (long)seen_d, g);
  printf("cmp %d %d %d %d %d\n", f1 < f3, f1 > f3, f2 <= f1, f4 == f5, f6 != f5);
  return 0;
}
