// Arithmetic right shifts by 7 or 6 modulo 8 (and the sign extensions built from them) fill
// the upper bytes with the sign from sbc r, r; the result must not depend on which register
// the allocator picks.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O2
// expect: sext 10:0:0 -10:ffffffff:ffffffff
// expect: i16 -1 0 -2 1
// expect: i32 -1 0 -2 1 -239 238
// expect: i64 ffffffff:ffffffff 0:0 ffffffff:fffffffe 0:1
#include "support.h"

volatile signed char c_pos = 10, c_neg = -10;
volatile int i_neg = -30000, i_pos = 30000;
volatile long l_neg = -2000000000L, l_pos = 2000000000L;
volatile long long q_neg = -9000000000000000000LL, q_pos = 9000000000000000000LL;

static void hex64(long long v, char end) {
  unsigned long long u = (unsigned long long)v;
  printf("%lx:%lx%c", (unsigned long)(u >> 32), (unsigned long)u, end);
}

int main(void) {
  console_stdout();
  long long a = c_pos, b = c_neg;
  printf("sext %d:", (int)a);
  hex64(a >> 8, ' ');
  printf("%d:", (int)b);
  hex64(b >> 8, '\n');
  printf("i16 %d %d %d %d\n", i_neg >> 15, i_pos >> 15, i_neg >> 14, i_pos >> 14);
  printf("i32 %ld %ld %ld %ld %ld %ld\n", l_neg >> 31, l_pos >> 31, l_neg >> 30, l_pos >> 30,
         l_neg >> 23, l_pos >> 23);
  printf("i64 ");
  hex64(q_neg >> 63, ' ');
  hex64(q_pos >> 63, ' ');
  hex64(q_neg >> 62, ' ');
  hex64(q_pos >> 62, '\n');
  return 0;
}
