// Variables and functions named like registers (x, Z, r2, ...) keep their names on the way
// through the assembly text: each access reaches the variable, not the register.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// expect: read 1 2 3 4 5 6 7 8 9
// expect: written 11 12 13 14 15 16 17 18 9
// expect: address 1 call 10
#include "support.h"

volatile int x = 1, y = 2, z = 3, X = 4, Y = 5, Z = 6, r2 = 7;
volatile unsigned char r31 = 8;
volatile long r24 = 9;
volatile int* volatile where = &Z;

__attribute__((noinline)) int r3(int a) { return a + 1; }
int (*volatile fp)(int) = r3;

int main(void) {
  console_stdout();
  printf("read %d %d %d %d %d %d %d %u %ld\n", x, y, z, X, Y, Z, r2, r31, r24);
  x += 10;
  y += 10;
  z += 10;
  X += 10;
  Y += 10;
  Z += 10;
  r2 += 10;
  r31 += 10;
  printf("written %d %d %d %d %d %d %d %u %ld\n", x, y, z, X, Y, Z, r2, r31, r24);
  printf("address %d call %d\n", where == &Z, r3(4) + fp(4));
  return 0;
}
