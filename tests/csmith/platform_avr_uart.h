/* Csmith's platform part for AVR programs run in simavr, used in place of its generic one.
   int is 16 bits here, long 32 and double 32, which avr-libc's <stdint.h> and <limits.h>
   describe; the shipped generic header would print the 32-bit checksum with "%X", which
   reads only 16 bits where int has 16.
   stdout goes to USART0 (the same registers on every device the harness runs). The
   checksum is printed by hand, digit by digit, so that a fault in passing arguments on
   the stack cannot change how the result is reported. The program's own main takes
   (argc, argv) that no AVR start-up code provides: it is renamed, and a main of ours calls
   it with argv = {"csmith"}, or {"csmith", "1"} (Csmith's "print every hash") when
   CSMITH_PRINT_HASHES is defined. */
#ifndef PLATFORM_GENERIC_H
#define PLATFORM_GENERIC_H

#include <avr/io.h>
#include <avr/pgmspace.h>
#include <stdio.h>

static int platform_uart_putchar(char c, FILE* stream) {
  if (c == '\n')
    platform_uart_putchar('\r', stream);
  loop_until_bit_is_set(UCSR0A, UDRE0);
  UDR0 = c;
  return 0;
}

static FILE platform_uart = FDEV_SETUP_STREAM(platform_uart_putchar, NULL, _FDEV_SETUP_WRITE);

static void platform_main_begin(void) {
  UBRR0H = 0;
  UBRR0L = 8; /* 115200 baud at 16 MHz; simavr does not check the rate */
  UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
  UCSR0B = _BV(TXEN0);
  stdout = &platform_uart;
}

/* From sim_monitor.S: the cycles / 1024 since the start, and the bytes above the static
   data that the stack never reached. */
uint32_t time_limit_elapsed(void);
uint16_t stack_untouched(void);

static void platform_put_hex(uint32_t v) {
  static const char digits[] PROGMEM = "0123456789ABCDEF";
  int8_t shift;
  for (shift = 28; shift >= 0; shift -= 4)
    platform_uart_putchar(pgm_read_byte(&digits[(v >> shift) & 15]), stdout);
}

static void platform_main_end(uint32_t crc, int flag) {
  (void)flag;
  fputs_P(PSTR("checksum = "), stdout);
  platform_put_hex(crc);
  fputs_P(PSTR("\nelapsed = "), stdout);
  platform_put_hex(time_limit_elapsed());
  fputs_P(PSTR("\nstack untouched = "), stdout);
  platform_put_hex(stack_untouched());
  platform_uart_putchar('\n', stdout);
  loop_until_bit_is_set(UCSR0A, TXC0);
}

int csmith_main(int argc, char* argv[]);

int main(void) {
  static char name[] = "csmith", one[] = "1";
  char* argv[] = {name, one, 0};
#ifdef CSMITH_PRINT_HASHES
  return csmith_main(2, argv);
#else
  argv[1] = 0;
  return csmith_main(1, argv);
#endif
}

#define main csmith_main

#endif
