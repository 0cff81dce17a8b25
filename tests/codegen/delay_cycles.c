/* __builtin_avr_delay_cycles waits exactly its count: each wait is timed with Timer1 at the
   clock (exact to the cycle, modulo 65536) and, for the long ones, again at clock / 1024 (the
   count's upper bits), less the time of the same measurement around a wait of no cycles. The
   counts sit at the edges of each loop width: single instructions, 8-, 16-, 24- and 32-bit
   counters, each at its largest and one beyond. The 32-bit loop, needed beyond 83886086 cycles,
   takes a second in the simulator: built with -DDELAY_LONGEST the program times that wait
   alone, once (delay_cycles_checks.sh). The count of each loop width and the words it takes
   are checked for every count in components/common/delay_loops_test.cc. */
// devices: atmega328p atmega2560 attiny84
// levels: -O0 -Os
// expect: ok 0 1 2 3 4 5 6 7 8 9 10 11 768 769 770 771 772 1000
// expect: ok 65535 65536 65537 262145 262148 262149 262150 1000003
#include <avr/io.h>
#include <stdint.h>

#include "support.h"

volatile uint16_t start, end;

#define WAIT(N)                                                                                    \
  static __attribute__((noinline)) uint16_t wait_##N(void) {                                       \
    start = TCNT1;                                                                                 \
    __builtin_avr_delay_cycles(N##UL);                                                             \
    end = TCNT1;                                                                                   \
    return end - start;                                                                            \
  }

#define CASES(X)                                                                                   \
  X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(768) X(769) X(770) X(771)      \
  X(772) X(1000)
#define LONG_CASES(X)                                                                              \
  X(65535) X(65536) X(65537) X(262145) X(262148) X(262149) X(262150) X(1000003)
#define LONGEST_CASES(X) X(83886087)

#ifndef DELAY_LONGEST
CASES(WAIT)
LONG_CASES(WAIT)
#else
WAIT(0)
LONGEST_CASES(WAIT)
#endif

static uint16_t timed(uint16_t (*wait)(void), uint8_t clock_select) {
  TCCR1B = clock_select;
  uint16_t t = wait();
  TCCR1B = 0;
  return t;
}

static void check(uint32_t n, uint16_t (*wait)(void)) {
  uint16_t exact = timed(wait, _BV(CS10)) - timed(wait_0, _BV(CS10));
  /* At clock / 1024 the count is off by at most one tick either way. */
  uint16_t coarse = timed(wait, _BV(CS12) | _BV(CS10)) - (uint16_t)(n >> 10);
  if (exact == (uint16_t)n && (n < 65536 || coarse + 1 <= 2))
    printf(" %lu", (unsigned long)n);
  else
    printf(" %lu off (%u, %d)", (unsigned long)n, exact, (int16_t)coarse);
}

#define CHECK(N) check(N##UL, wait_##N);

int main(void) {
  console_stdout();
#ifndef DELAY_LONGEST
  printf("ok");
  CASES(CHECK)
  printf("\nok");
  LONG_CASES(CHECK)
#else
  printf("ok");
  LONGEST_CASES(CHECK)
#endif
  printf("\n");
  return 0;
}
