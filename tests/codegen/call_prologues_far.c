// -mcall-prologues with the code above the first 128 KiB of flash (atmega2560), beyond the
// reach of the IJMP by which __prologue_saves__ comes back: the way back goes through a linker
// stub in low flash. changed_registers: see call_prologues.c.
// devices: atmega2560
// levels: -O0 -Os
// flags: -mcall-prologues
// sources: call_prologues.S
// expect: far 1 kept 0 mix 1153679973
#include <avr/pgmspace.h>
#include <stdint.h>

#include "support.h"

// Flash tables are placed before the code (an object has less than 32 KiB): 150 KB of them.
#define BLOCK(n) __attribute__((used)) const uint8_t block##n[30000] PROGMEM = {n};
BLOCK(1) BLOCK(2) BLOCK(3) BLOCK(4) BLOCK(5)

uint32_t changed_registers(void (*fn)(void));

volatile unsigned char count = 8, depth = 5;

__attribute__((noinline)) void keep_all(void) {
  volatile unsigned char buf[8];
  for (unsigned char i = 0; i < count; i++)
    buf[i] = i;
  __asm__ volatile("clr r2\n\tclr r9\n\tclr r17" ::: "r2", "r3", "r4", "r5", "r6", "r7", "r8",
                   "r9", "r10", "r11", "r12", "r13", "r14", "r15", "r16", "r17");
}

__attribute__((noinline)) uint32_t mix(unsigned char d, uint32_t a, uint32_t b) {
  if (d == 0)
    return a ^ b;
  uint32_t c = a * 3 + b, e = b * 5 + a, f = a ^ (b << 3);
  return mix(d - 1, c, e) + c - e + f;
}

int main(void) {
  console_stdout();
  printf("far %d", pgm_get_far_address(keep_all) > 0x1ffff);
  printf(" kept %lx", (unsigned long)changed_registers(keep_all));
  printf(" mix %lu\n", (unsigned long)mix(depth, 123456789UL, 987654321UL));
  return 0;
}
