// A naked function in an initialisation section is part of the start-up code: its C statements
// are compiled as usual, without prologue, epilogue or return instruction, and its end (also
// reached by a return statement) falls through into the next section.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// expect: early 7 late 12 steps 3
#include <avr/io.h>

#include "support.h"

// .init3 runs before .bss is cleared; this variable is kept.
__attribute__((section(".noinit"))) unsigned char early_value;
volatile unsigned char mode = 2;
unsigned char late_value, steps;

__attribute__((naked, used, section(".init3"))) void early(void) {
  MCUSR = 0;
  early_value = 7;
}

__attribute__((naked, used, section(".init5"))) void late(void) {
  steps = 1;
  if (mode == 2) {
    late_value = 12;
    return;
  }
  late_value = 99;
}

__attribute__((__naked__, __used__, __section__(".init6"))) void later(void) { steps += 2; }

int main(void) {
  console_stdout();
  printf("early %d late %d steps %d\n", early_value, late_value, steps);
  return 0;
}
