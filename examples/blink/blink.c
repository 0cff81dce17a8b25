/* Blink an LED on PB0 of an ATmega8 running at 1 MHz:
     avr-tern -mmcu=atmega8 -Os -o blink.elf blink.c
   Built with -DBLINKS=N (and -I../common) it blinks N times, reports every change on the
   simulator's console and ends, which is how the end-to-end tests run it. */
#ifndef F_CPU
#define F_CPU 1000000UL
#endif
#include <avr/io.h>
#include <util/delay.h>

#ifdef BLINKS
#include "console.h"
CONSOLE_ANNOUNCE();
#endif

int main(void) {
  DDRB |= _BV(PB0);
#ifdef BLINKS
  for (unsigned char i = 0; i < 2 * BLINKS; ++i) {
#else
  for (;;) {
#endif
    PORTB ^= _BV(PB0);
#ifdef BLINKS
    console_puts(PORTB & _BV(PB0) ? "LED on\n" : "LED off\n");
#endif
    _delay_ms(500);
  }
  return 0;
}
