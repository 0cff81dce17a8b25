/* "hello" through the UART of an ATmega328P at 16 MHz, 9600 baud, with the C library's stdio:
     avr-tern -mmcu=atmega328p -Os -o hello.elf hello.c
     simavr -m atmega328p -f 16000000 hello.elf */
#ifndef F_CPU
#define F_CPU 16000000UL
#endif
#define BAUD 9600
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <stdio.h>
#include <util/setbaud.h>

static int uart_putchar(char c, FILE* stream) {
  if (c == '\n')
    uart_putchar('\r', stream);
  loop_until_bit_is_set(UCSR0A, UDRE0);
  UDR0 = c;
  return 0;
}

static FILE uart_output = FDEV_SETUP_STREAM(uart_putchar, NULL, _FDEV_SETUP_WRITE);

static void uart_init(void) {
  UBRR0H = UBRRH_VALUE;
  UBRR0L = UBRRL_VALUE;
#if USE_2X
  UCSR0A |= _BV(U2X0);
#else
  UCSR0A &= ~_BV(U2X0);
#endif
  UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
  UCSR0B = _BV(TXEN0);
}

int main(void) {
  uart_init();
  stdout = &uart_output;
  printf_P(PSTR("hello, world\n"));
  printf("%d + %d = %d, %lu / %u = %lu\n", 40, 2, 40 + 2, 100000ul, 7u, 100000ul / 7u);
  loop_until_bit_is_set(UCSR0A, TXC0);
  return 0;
}
