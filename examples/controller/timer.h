/* The system tick: timer 1 in CTC mode interrupts TICK_HZ times a second. */
#ifndef CONTROLLER_TIMER_H
#define CONTROLLER_TIMER_H

#include <stdint.h>

void timer_init(void);

/* Milliseconds since timer_init(), read atomically. */
uint32_t timer_millis(void);

/* 1 once for every 10 ms that passed since the last call (at most 255 are kept). */
uint8_t timer_take_slots(void);

/* Busy-waits MS milliseconds on the tick (interrupts must be on). */
void timer_sleep_ms(uint16_t ms);

#endif
