// Linker relaxation shortens calls and jumps and moves the code after them: every branch, jump
// table and function pointer must still reach its target.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// flags: -mrelax
// expect: steps 3 5 8 10 13 15 18 20 23 25
// expect: table 11 22 33 44 0
// expect: pointers 5 -1 6
#include "support.h"

volatile unsigned char flag;
volatile int count;

__attribute__((noinline)) void step(void) { ++count; }

__attribute__((noinline)) int pick(int n) {
  switch (n) {
  case 0: return 11;
  case 1: return 22;
  case 2: return 33;
  case 3: return 44;
  case 5: return 55;
  case 6: return 66;
  default: return 0;
  }
}

static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int (*const operations[])(int, int) = {add, sub};

int main(void) {
  console_stdout();
  printf("steps");
  for (unsigned char i = 0; i < 10; ++i) {
    step();
    if (flag == (i & 1)) {
      step();
      if (!flag)
        step();
    }
    printf(" %d", count);
    flag = !flag;
  }
  printf("\ntable %d %d %d %d %d\n", pick(0), pick(1), pick(2), pick(3), pick(4));
  volatile unsigned char which = 0;
  int x = operations[which](2, 3);
  which = 1;
  int y = operations[which](2, 3);
  printf("pointers %d %d %d\n", x, y, operations[0](x, 1));
  return 0;
}
