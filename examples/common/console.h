/* Text output that the simulator shows without a UART: simavr prints what the program writes
   to one otherwise unused I/O register, announced in the ".mmcu" section that simavr reads from
   the ELF file. On a real device the writes do nothing that matters. */
#ifndef EXAMPLES_CONSOLE_H
#define EXAMPLES_CONSOLE_H

#include <avr/io.h>
#include <stdint.h>

#if defined(GPIOR0)
#define CONSOLE_REGISTER GPIOR0
#else
/* The EEPROM data register: writing it alone starts no EEPROM cycle. */
#define CONSOLE_REGISTER EEDR
#endif

struct simavr_console_tag {
  uint8_t tag; /* 11: the console register */
  uint8_t length;
  uint16_t address;
} __attribute__((__packed__));

/* Put this once in the program, at file scope. */
#define CONSOLE_ANNOUNCE()                                                                         \
  const struct simavr_console_tag simavr_console_tag                                               \
      __attribute__((__section__(".mmcu"), __used__)) = {11, 2, (uint16_t)&CONSOLE_REGISTER}

/* simavr prints a line when it sees a carriage return. */
static inline void console_putc(char c) { CONSOLE_REGISTER = c == '\n' ? '\r' : c; }

static inline void console_puts(const char* s) {
  while (*s)
    console_putc(*s++);
}

static inline void console_hex(uint8_t v) {
  static const char digits[] = "0123456789abcdef";
  console_putc(digits[v >> 4]);
  console_putc(digits[v & 15]);
}

static inline void console_unsigned(uint16_t v) {
  char buf[6];
  uint8_t n = 0;
  do {
    buf[n++] = (char)('0' + v % 10);
    v /= 10;
  } while (v);
  while (n)
    console_putc(buf[--n]);
}

#endif
