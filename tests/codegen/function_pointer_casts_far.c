// function_pointer_casts.c with the code above the first 128 KiB of flash (atmega2560), where a
// 16-bit word address cannot reach it: every conversion, in code and in static initialisers,
// gives the address of the function's (or label's) linker stub in low flash, as a function
// pointer does, so the casts agree with each other and the calls and jumps through them arrive.
// devices: atmega2560
// levels: -O0 -O1 -Os -O2
// expect: far 1 1
// expect: void 11 22 33
// expect: integer 1 1 44 55
// expect: tables 11 22 33 44 | 11 22 33 44
// expect: memcpy 22 33 1
// expect: varargs 11 39 75
// expect: null 1 1 0 1 1 0
// expect: same 1 1 1 1
// expect: offsets 1 1 1 33
// expect: alias 15 15 1
// expect: labels 10 11 12 | 11 10
#include <avr/pgmspace.h>
#include <stdint.h>

// Flash tables are placed before the code (an object has less than 32 KiB): 150 KB of them.
#define BLOCK(n) __attribute__((used)) const uint8_t block##n[30000] PROGMEM = {n};
BLOCK(1) BLOCK(2) BLOCK(3) BLOCK(4) BLOCK(5)

#define main cast_checks
#include "function_pointer_casts.c"
#undef main

int main(void) {
  uint8_t code_page, stub_page;
  // The third byte of the functions' own byte address and of the stub's.
  __asm__("ldi %0, hh8(add1)" : "=d"(code_page));
  stub_page = (uint8_t)((uint32_t)(uintptr_t)add1 >> 15);
  console_stdout();
  printf("far %d %d\n", code_page >= 2, stub_page == 0);
  return cast_checks();
}
