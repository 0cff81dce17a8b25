// Inline assembly names the temporary and zero registers and the status register by their
// symbols, as the C library's own clock_prescale_set() and wdt_enable() do.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -Os
// expect: sreg T=1 I=0 zero 0 tmp 5a
// expect: clkpr 01
#include <avr/power.h>

#include "support.h"
#if defined(__AVR_ATtiny85__)
#include <avr/wdt.h>
#endif

int main(void) {
  console_stdout();
  unsigned char s, zero, tmp;
  __asm__ volatile(
      "set\n\t"
      "in __tmp_reg__, __SREG__\n\t"
      "mov %0, __tmp_reg__\n\t"
      "clt\n\t"
      "mov %1, __zero_reg__\n\t"
      "ldi %2, 0x5a\n\t"
      "mov __tmp_reg__, %2\n\t"
      "mov %2, __tmp_reg__"
      : "=r"(s), "=r"(zero), "=d"(tmp));
  printf("sreg T=%u I=%u zero %u tmp %02x\n", (s >> 6) & 1, (s >> 7) & 1, zero, tmp);
  clock_prescale_set(clock_div_2);
  printf("clkpr %02x\n", CLKPR);
#if defined(__AVR_ATtiny85__)
  wdt_enable(WDTO_1S);
  wdt_disable();
#endif
  return 0;
}
