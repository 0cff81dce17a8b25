// File-scope register variables: each lives in its register (pair) in every function of the
// program's translation unit. The compiler uses those registers for nothing else, saves and
// restores them nowhere (an interrupt handler's change stays) and reads them anew after a
// call, which may change them.
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// asm-lacks: crunch \S+(?=\t.*\br([4-7]|16|17)\b)
// asm-lacks: __vector_[0-9]* (push|pop)(?=\tr16\b)
// asm-lacks: remember (push|pop)(?=\tr1[67]\b)
// expect: calls 5 15 105
// expect: observe 120
// expect: ticks 3+ keep 17
// expect: pair 4660 9013 4645 233
// expect: crunch 1044763923 1044763923 keep 29 w 15941
#include <avr/interrupt.h>
#include <avr/io.h>
#include <stdint.h>

#include "support.h"

register uint8_t keep asm("r17");
register uint8_t ticks asm("r16");
// A bootloader's address: a word, or its two bytes (r4 low, r5 high).
typedef union {
  uint16_t w;
  uint8_t b[2];
} u16;
register u16 addr asm("r4");
register uint8_t* p asm("r6");

uint8_t cell = 33;

__attribute__((noinline)) void bump(void) { keep++; }

// Reads before and after a call that changes the variable.
__attribute__((noinline)) uint8_t observe(void) {
  uint8_t before = keep;
  bump();
  return (uint8_t)(before * 16 + keep);
}

ISR(TIMER0_OVF_vect) { ticks++; }

// Enough live 32-bit values that every free register is taken.
__attribute__((noinline)) uint32_t crunch(uint32_t a, uint32_t b) {
  uint32_t c = a + (b << 1), d = a ^ (b << 3), e = (a >> 5) + (b >> 2), f = a - b;
  for (uint8_t i = 0; i < 6; i++) {
    c += d ^ e;
    d = (d << 1) | (f & 1);
    e += f >> 3;
    f = (f << 2) + f + c;
  }
  return c ^ d ^ e ^ f;
}

// Saves registers of its own (with -mcall-prologues, through the shared helpers) and changes
// the variables: their new values stay when it returns.
__attribute__((noinline)) uint32_t remember(uint32_t a, uint32_t b) {
  uint32_t r = crunch(a, b);
  uint32_t s = crunch(b, a);
  keep = (uint8_t)(r ^ (r >> 8) ^ s);
  addr.w = (uint16_t)(r >> 16);
  return r;
}

__attribute__((noinline)) void point(void) { p = &cell; }

int main(void) {
  console_stdout();
  keep = 5;
  uint16_t sum = 0;
  for (uint8_t i = 0; i < 10; i++) {
    bump();
    sum += keep;
  }
  printf("calls %u %u %u\n", 5, keep, sum);
  keep = 7;
  printf("observe %u\n", observe());

  // Timer 0 overflows every 256 cycles; the handler counts in r16.
  keep = 17;
  ticks = 0;
  TCCR0A = 0;
  TCCR0B = _BV(CS00);
  TIMSK0 = _BV(TOIE0);
  sei();
  uint32_t x = 0;
  // (It is read as a variable that is not volatile is: the barrier makes each round read it.)
  while (ticks < 3) {
    x = crunch(x, ticks);
    __asm__ volatile("" ::: "memory");
  }
  cli();
  TIMSK0 = 0;
  // (The C library's code is not built with these registers kept: interrupts are off while it
  // runs.)
  printf("ticks %s keep %u\n", ticks >= 3 ? "3+" : "few", keep);

  addr.w = 0x1234;
  point();
  u16 before = addr;
  addr.b[1] += 0x11;
  addr.b[0]++;
  *p += 1;
  printf("pair %u %u %u %x\n", before.w, addr.w, (uint16_t)(addr.w - 0x1111 + cell - 33),
         (unsigned)(addr.b[1] << 4 | addr.b[0] >> 4));
  uint32_t r = remember(123456789ul, 987654321ul);
  printf("crunch %lu %lu keep %u w %u\n", r, crunch(123456789ul, 987654321ul), keep, addr.w);
  return 0;
}
