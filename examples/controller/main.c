/* Controller firmware for the ATmega328P: a command shell on the serial port (115200 baud),
   parameters in the EEPROM, a simulated PID loop, checksums and calibration helpers.
   The watchdog runs all the time; the main loop feeds it between commands. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <avr/wdt.h>
#include <stdio.h>
#include <stdlib.h>

#include "commands.h"
#include "config.h"
#include "platform.h"
#include "shell.h"
#include "system.h"
#include "timer.h"
#include "uart.h"

/* The reset flags, saved before anything clears them. */
static uint8_t reset_flags __attribute__((section(".noinit")));
/* Counts restarts by the watchdog across resets: .noinit survives them. */
static uint16_t watchdog_resets __attribute__((section(".noinit")));

static shell_t shell;

uint32_t system_millis(void) { return timer_millis(); }

void system_keepalive(void) { wdt_reset(); }

void system_print_reset_cause(void) {
  static const char cause_watchdog[] PROGMEM = "watchdog";
  static const char cause_brownout[] PROGMEM = "brown-out";
  static const char cause_external[] PROGMEM = "external";
  static const char cause_power_on[] PROGMEM = "power-on";
  static const char cause_unknown[] PROGMEM = "unknown";
  PGM_P cause = cause_unknown;
  if (reset_flags & _BV(WDRF))
    cause = cause_watchdog;
  else if (reset_flags & _BV(BORF))
    cause = cause_brownout;
  else if (reset_flags & _BV(EXTRF))
    cause = cause_external;
  else if (reset_flags & _BV(PORF))
    cause = cause_power_on;
  char text[12];
  strcpy_P(text, cause);
  printf_P(PSTR("sys: reset by %s (flags %02x), watchdog resets %u\n"), text, reset_flags,
           watchdog_resets);
}

void system_print_uart_stats(void) {
  uart_stats_t s;
  uart_get_stats(&s);
  printf_P(PSTR("sys: rx %" PRIu32 " bytes, peak %u of %u, dropped %u, frame errors %u\n"),
           s.rx.total, s.rx.peak, s.rx.size, s.rx.drops, s.frame_errors);
  printf_P(PSTR("sys: tx %" PRIu32 " bytes, peak %u of %u\n"), s.tx.total, s.tx.peak, s.tx.size);
}

extern char __heap_start;
extern char* __brkval;

void system_print_memory(void) {
  char here;
  char* heap_end = __brkval ? __brkval : &__heap_start;
  printf_P(PSTR("sys: free %u bytes of RAM\n"), (unsigned)(&here - heap_end));
}

void system_reboot(void) {
  uart_flush();
  cli();
  wdt_enable(WDTO_15MS);
  for (;;) {
    /* The watchdog resets the device. */
  }
}

void system_halt(void) {
  uart_flush();
  wdt_disable();
  cli();
  set_sleep_mode(SLEEP_MODE_PWR_DOWN);
  sleep_enable();
  sleep_cpu();
}

int main(void) {
  /* After a watchdog reset the watchdog stays on with its shortest period: stop it first. */
  reset_flags = MCUSR;
  MCUSR = 0;
  wdt_disable();
  if (reset_flags & _BV(WDRF))
    watchdog_resets++;
  else
    watchdog_resets = 0;

  uart_init();
  timer_init();
  sei();
  wdt_enable(WDTO_1S);

  shell_init(&shell, commands, command_count);
  commands_startup(&shell);

  for (;;) {
    wdt_reset();
    int16_t c = uart_getc();
    if (c >= 0) {
      shell_feed(&shell, (char)c);
      continue;
    }
    /* Nothing to do until the next interrupt: a byte or the tick. */
    timer_take_slots();
    set_sleep_mode(SLEEP_MODE_IDLE);
    cli();
    if (!uart_rx_waiting()) {
      sleep_enable();
      sei();
      sleep_cpu();
      sleep_disable();
    }
    sei();
  }
}
