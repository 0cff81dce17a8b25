// An interrupt-driven UART driver: received bytes go into a ring buffer from the receive
// interrupt, transmitted bytes leave one from the data-register-empty interrupt, and the
// main loop reads lines, counts them and answers through the transmit buffer.
// devices: atmega328p
// expect: lines 3 bytes 19 sum 405d..
#define F_CPU 16000000UL
// Must be defined before setbaud.h, which computes the divider from F_CPU and BAUD.
#define BAUD 38400
#include <avr/interrupt.h>
#include <avr/io.h>
#include <util/atomic.h>
#include <util/setbaud.h>

#include "bench.h"

#define RX_SIZE 32 /* powers of two: the index wraps with a mask */
#define TX_SIZE 32

struct ring {
  // Both indices run freely through 0..255 and are masked only when data is accessed. Their
  // difference modulo 256 is the fill level: head 2 and tail 250 give 8. That way all 32 slots are
  // usable, since full (32) and empty (0) differ.
  volatile uint8_t head, tail;
  uint8_t data[32];
};

static struct ring rx, tx;
static volatile uint8_t rx_overruns;

static inline uint8_t ring_count(const struct ring* r) { return (uint8_t)(r->head - r->tail); }

static uint8_t ring_put(struct ring* r, uint8_t c) {
  uint8_t head = r->head;
  if ((uint8_t)(head - r->tail) >= RX_SIZE)
    return 0;
  r->data[head & (RX_SIZE - 1)] = c;
  r->head = head + 1;
  return 1;
}

static int16_t ring_get(struct ring* r) {
  uint8_t tail = r->tail;
  if (tail == r->head)
    return -1;
  uint8_t c = r->data[tail & (RX_SIZE - 1)];
  r->tail = tail + 1;
  return c;
}

void uart_received(uint8_t c) {
  if (!ring_put(&rx, c))
    rx_overruns++;
}

ISR(USART_RX_vect) {
  // The status has to be read first, because reading UDR0 moves the receive FIFO on and the error
  // flags belong to the byte still in it.
  uint8_t status = UCSR0A;
  uint8_t c = UDR0;
  if (!(status & (_BV(FE0) | _BV(DOR0))))
    uart_received(c);
}

ISR(USART_UDRE_vect) {
  int16_t c = ring_get(&tx);
  // An empty data register keeps requesting this interrupt, so it is switched off once the ring is
  // drained; uart_putc() switches it on again.
  if (c < 0)
    UCSR0B &= ~_BV(UDRIE0);
  else
    UDR0 = (uint8_t)c;
}

void uart_init(void) {
  UBRR0H = UBRRH_VALUE;
  UBRR0L = UBRRL_VALUE;
#if USE_2X
  UCSR0A |= _BV(U2X0);
#else
  UCSR0A &= ~_BV(U2X0);
#endif
  UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
  UCSR0B = _BV(RXEN0) | _BV(TXEN0) | _BV(RXCIE0);
}

void uart_putc(uint8_t c) {
  // Waits outside the atomic block so the transmit interrupt can free a slot; with interrupts
  // disabled, a full ring would never drain.
  while (ring_count(&tx) >= TX_SIZE)
    ;
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) { ring_put(&tx, c); }
  UCSR0B |= _BV(UDRIE0);
}

void uart_puts(const char* s) {
  while (*s)
    uart_putc((uint8_t)*s++);
}

void uart_put_decimal(uint16_t v) {
  char digits[5];
  uint8_t n = 0;
  // Digits come out lowest first and are sent in reverse. Testing at the end makes 0 print one
  // digit.
  do {
    digits[n++] = (char)('0' + v % 10);
    v /= 10;
  } while (v);
  while (n)
    uart_putc((uint8_t)digits[--n]);
}

void uart_put_hex(uint16_t v) {
  // The counter is signed so that it can reach -4 and end the loop.
  for (int8_t shift = 12; shift >= 0; shift -= 4) {
    uint8_t d = (v >> shift) & 15;
    uart_putc((uint8_t)(d < 10 ? '0' + d : 'a' + d - 10));
  }
}

int16_t uart_getc(void) {
  int16_t c;
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) { c = ring_get(&rx); }
  return c;
}

int main(void) {
  static const char input[] = "set 1\r\nget\r\nreset 12345\r\n";
  uart_init();
  sei();
  uint8_t lines = 0, bytes = 0;
  uint16_t sum = 0;
  for (const char* p = input; *p; p++) {
    ATOMIC_BLOCK(ATOMIC_RESTORESTATE) { uart_received((uint8_t)*p); }
    int16_t c;
    while ((c = uart_getc()) >= 0) {
      if (c == '\n')
        lines++;
      else if (c != '\r')
        bytes++;
      // Weighted by the updated count: the first 's' adds 115 * 2 = 230.
      sum += (uint16_t)c * (uint16_t)(bytes + 1);
    }
  }
  uart_puts("lines ");
  uart_put_decimal(lines);
  uart_puts(" bytes ");
  uart_put_decimal(bytes);
  uart_puts(" sum ");
  uart_put_hex(sum);
  uart_puts("\r\n");
  while (ring_count(&tx) || !(UCSR0A & _BV(UDRE0)))
    ;
  loop_until_bit_is_set(UCSR0A, TXC0);
  return 0;
}
