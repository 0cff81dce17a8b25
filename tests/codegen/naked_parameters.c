// A naked function takes its parameters in the registers of the calling convention: its
// inline assembly reads them through operands, and its C statements use them, at every level
// (at -O0 too, where a parameter would otherwise get a stack slot the function has not got).
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// expect: port 165 sum 300 twice 42
#include <avr/io.h>
#include <stdint.h>

#include "support.h"

volatile uint16_t total;
volatile uint8_t doubled;

// The usual way to hand a parameter to a naked body.
__attribute__((naked, noinline)) void to_port(unsigned char a) {
  __asm__ volatile("out %0, %1\n\tret" : : "I"(_SFR_IO_ADDR(GPIOR2)), "r"(a));
}

// C statements on the parameters, then the return instruction the function has not got.
__attribute__((naked, noinline)) void add_up(uint16_t x, uint8_t y) {
  total = x + y;
  doubled = (uint8_t)(y * 2);
  __asm__ volatile("ret");
}

int main(void) {
  console_stdout();
  to_port(0xa5);
  add_up(279, 21);
  printf("port %d sum %u twice %d\n", GPIOR2, total, doubled);
  return 0;
}
