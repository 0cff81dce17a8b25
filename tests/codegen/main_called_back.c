// A main that the program itself calls again keeps the usual register saves: the outer call
// finds its values where it left them.
// devices: atmega328p attiny85
// levels: -O1 -Os -O2
// expect: depth 1 sum 210
// expect: depth 0 sum 5050
#include <stdint.h>

#include "support.h"

volatile uint8_t limit = 100;
uint8_t depth;

__attribute__((noinline)) uint16_t add(uint16_t a, uint8_t b) { return a + b; }

int main(void) {
  uint8_t my_depth = depth++;
  uint8_t n = my_depth ? 20 : limit;
  uint16_t sum = 0;
  if (!my_depth)
    console_stdout();
  for (uint8_t i = 1; i <= n; i++)
    sum = add(sum, i);
  if (!my_depth)
    main();
  printf("depth %u sum %u\n", my_depth, sum);
  return 0;
}
