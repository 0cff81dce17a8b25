// A timer interrupt as the heart of a firmware: timer 0 overflows drive a millisecond-like
// tick, a debounced button read in the handler, and a cooperative scheduler in the main loop
// that runs each task at its own period.
// devices: atmega328p attiny85
// expect: ticks 0001
// expect: tasks 0039
// expect: button 0001
#include <avr/interrupt.h>
#include <avr/io.h>
#include <util/atomic.h>

#include "bench.h"

#ifndef TIMSK0
#define TIMSK0 TIMSK
#endif

static volatile uint32_t ticks;
static volatile uint8_t button_history = 0xff, button_presses;

ISR(TIMER0_OVF_vect) {
  ticks++;
  /* The button counts as pressed after eight low samples following a high one. */
  uint8_t h = (uint8_t)(button_history << 1) | ((PINB >> PB4) & 1);
  if (h == 0x80)
    button_presses++;
  button_history = h;
}

uint32_t ticks_now(void) {
  uint32_t t;
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) { t = ticks; }
  return t;
}

struct task {
  uint16_t period;
  uint32_t next;
  uint16_t runs;
};

static struct task tasks[3] = {{5, 0, 0}, {7, 0, 0}, {16, 0, 0}};

void scheduler_step(uint32_t now) {
  for (uint8_t i = 0; i < sizeof tasks / sizeof tasks[0]; i++) {
    struct task* t = &tasks[i];
    if ((int32_t)(now - t->next) >= 0) {
      t->next = now + t->period;
      t->runs++;
      if (i == 2)
        PORTB ^= _BV(PB4); /* "presses" the button every other run */
    }
  }
}

void timer_init(void) {
  TCCR0A = 0;
  TCCR0B = _BV(CS01); /* clock / 8: an overflow every 2048 cycles */
  TIMSK0 |= _BV(TOIE0);
}

int main(void) {
  DDRB |= _BV(PB4);
  timer_init();
  sei();
  uint32_t now;
  while ((now = ticks_now()) < 200)
    scheduler_step(now);
  cli();
  report("ticks", (uint16_t)(ticks >= 200));
  uint16_t check = 0;
  for (uint8_t i = 0; i < 3; i++)
    check = (uint16_t)(check * 7 + (tasks[i].runs >= 200 / tasks[i].period - 1 &&
                                    tasks[i].runs <= 200 / tasks[i].period + 1));
  report("tasks", check);
  report("button", button_presses > 3);
  return 0;
}
