// Calls whose arguments do not all fit in registers store the rest on the stack; the address
// of that space must not be formed in a register that still holds an argument.
// devices: atmega328p atmega1284p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// expect: R 100005 7 123456
// expect: I 1 2 3 4 5 6
// expect: mixed 300000 -2 9 1323473
#include "support.h"

volatile long g1 = 100005, g2 = 7, g3 = 123456;
volatile int i1 = 1, i2 = 2, i3 = 3, i4 = 4, i5 = 5, i6 = 6;

__attribute__((noinline)) long mixed(long a, long b, long c, long d, int e, long f) {
  return e == 9 ? a + b + c + d + f : -1;
}

int main(void) {
  console_stdout();
  printf("R %ld %ld %ld\n", g1, g2, g3);
  printf("I %d %d %d %d %d %d\n", i1, i2, i3, i4, i5, i6);
  printf("mixed %ld %d %d %ld\n", g1 * 3 - 15, -2, 9, mixed(g3, g1, g2, 1000000L, 9, g1));
  return 0;
}
