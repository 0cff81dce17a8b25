/* Timer 1 compare-match A at TICK_HZ: a 32-bit millisecond count and 10 ms scheduling slots.
   The heartbeat LED on PB5 (the Arduino-style board's LED) toggles every 500 ms. */
#include "timer.h"

#include <avr/interrupt.h>
#include <avr/io.h>
#include <util/atomic.h>

#include "config.h"

#define TIMER1_PRESCALE 64UL
#define TIMER1_TOP ((F_CPU / TIMER1_PRESCALE / TICK_HZ) - 1)

#if TIMER1_TOP > 65535
#error "TICK_HZ too low for timer 1 at this clock"
#endif

static volatile uint32_t millis;
static volatile uint8_t slots;
static volatile uint8_t slot_divider;
static volatile uint16_t heartbeat;

ISR(TIMER1_COMPA_vect) {
  millis++;
  if (++slot_divider >= 10) {
    slot_divider = 0;
    if (slots != 255)
      slots++;
  }
  if (++heartbeat >= 500) {
    heartbeat = 0;
    PINB = _BV(PINB5); /* writing 1 to PINx toggles the output */
  }
}

void timer_init(void) {
  DDRB |= _BV(DDB5);
  TCCR1A = 0;
  TCCR1B = _BV(WGM12) | _BV(CS11) | _BV(CS10); /* CTC on OCR1A, clock / 64 */
  OCR1A = (uint16_t)TIMER1_TOP;
  TCNT1 = 0;
  TIMSK1 = _BV(OCIE1A);
}

uint32_t timer_millis(void) {
  uint32_t now;
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) { now = millis; }
  return now;
}

uint8_t timer_take_slots(void) {
  uint8_t n;
  ATOMIC_BLOCK(ATOMIC_FORCEON) {
    n = slots;
    slots = 0;
  }
  return n;
}

void timer_sleep_ms(uint16_t ms) {
  uint32_t start = timer_millis();
  while (timer_millis() - start < ms) {
  }
}
