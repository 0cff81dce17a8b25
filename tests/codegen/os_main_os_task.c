// A function that never returns (OS_main) or a task (OS_task) saves no register for its caller,
// but still sets up the stack frame it needs.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// asm-lacks: main push
// asm-lacks: task push
// expect: main 5050 abcdefgh
// expect: task 1234567 89
#include <stdlib.h>

#include "support.h"

volatile long seed = 1234567;
volatile unsigned char count = 100;

// Ends the program itself: a task must not return into a caller whose registers it has used.
__attribute__((OS_task, noinline)) void task(void) {
  char text[8];
  long a = seed;
  snprintf(text, sizeof text, "%d", count - 11);
  printf("task %ld %s\n", a, text);
  exit(0);
}

__attribute__((OS_main)) int main(void) {
  char letters[9];
  int sum = 0;
  console_stdout();
  for (unsigned char i = 1; i <= count; ++i)
    sum += i;
  for (int i = 0; i < 8; ++i)
    letters[i] = (char)('a' + i);
  letters[8] = 0;
  printf("main %d %s\n", sum, letters);
  task();
}
