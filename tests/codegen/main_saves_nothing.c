// main saves no registers for its caller (the start-up code, which goes on to exit), but
// still sets up the frame it needs: here values live across calls, in call-saved registers,
// and an array on the stack.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// asm-lacks: main push
// expect: sum 5050 product 3628800 text 0123456789
// expect: back in main 5050 3628800
#include <stdint.h>

#include "support.h"

volatile uint8_t count = 100;

__attribute__((noinline)) uint16_t add(uint16_t a, uint8_t b) { return a + b; }

__attribute__((noinline)) uint32_t times(uint32_t a, uint8_t b) { return a * b; }

__attribute__((noinline)) void fill(char* text, uint8_t n) {
  for (uint8_t i = 0; i < n; i++)
    text[i] = (char)('0' + i);
  text[n] = 0;
}

int main(void) {
  char text[11];
  uint16_t sum = 0;
  uint32_t product = 1;
  console_stdout();
  for (uint8_t i = 1; i <= count; i++) {
    sum = add(sum, i);
    if (i <= 10)
      product = times(product, i);
  }
  fill(text, 10);
  printf("sum %u product %lu text %s\n", sum, product, text);
  printf("back in main %u %lu\n", sum, product);
  return 0;
}
