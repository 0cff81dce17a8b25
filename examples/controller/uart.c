/* Serial port 0 of the ATmega328P with receive and data-register-empty interrupts. */
#include "uart.h"

#include <avr/interrupt.h>
#include <avr/io.h>
#include <stdio.h>
#include <util/atomic.h>

#include "config.h"

/* 115200 baud from 16 MHz is 2.1 % fast with U2X, which UARTs accept in practice. */
#define BAUD UART_BAUD
#define BAUD_TOL 3
#include <util/setbaud.h>

static uint8_t rx_storage[UART_RX_SIZE];
static uint8_t tx_storage[UART_TX_SIZE];
static ringbuf_t rx_ring;
static ringbuf_t tx_ring;
static volatile uint16_t frame_errors;
static volatile uint16_t hw_overruns;
static volatile uint8_t sent_any;

ISR(USART_RX_vect) {
  uint8_t status = UCSR0A; /* read before UDR0, which clears the error flags */
  uint8_t c = UDR0;
  if (status & _BV(FE0)) {
    frame_errors++;
    return;
  }
  if (status & _BV(DOR0))
    hw_overruns++;
  ringbuf_put(&rx_ring, c);
}

ISR(USART_UDRE_vect) {
  int16_t c = ringbuf_get(&tx_ring);
  if (c < 0)
    UCSR0B &= (uint8_t)~_BV(UDRIE0); /* nothing left: stop asking */
  else {
    /* Clear "transmit complete" so that uart_flush() waits for this byte too. */
    UCSR0A = (uint8_t)((UCSR0A & _BV(U2X0)) | _BV(TXC0));
    UDR0 = (uint8_t)c;
    sent_any = 1;
  }
}

static int stream_put(char c, FILE* stream) {
  (void)stream;
  uart_putc(c);
  return 0;
}

static int stream_get(FILE* stream) {
  (void)stream;
  int16_t c;
  while ((c = uart_getc()) < 0) {
  }
  return c;
}

static FILE uart_stream = FDEV_SETUP_STREAM(stream_put, stream_get, _FDEV_SETUP_RW);

void uart_init(void) {
  ringbuf_init(&rx_ring, rx_storage, sizeof rx_storage);
  ringbuf_init(&tx_ring, tx_storage, sizeof tx_storage);
  UBRR0H = UBRRH_VALUE;
  UBRR0L = UBRRL_VALUE;
#if USE_2X
  UCSR0A = _BV(U2X0);
#else
  UCSR0A = 0;
#endif
  UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
  UCSR0B = _BV(RXEN0) | _BV(TXEN0) | _BV(RXCIE0);
  stdout = stdin = &uart_stream;
}

static void put_raw(uint8_t c) {
  /* With interrupts off nobody would drain the buffer: send directly. */
  if (!(SREG & _BV(SREG_I))) {
    loop_until_bit_is_set(UCSR0A, UDRE0);
    UCSR0A = (uint8_t)((UCSR0A & _BV(U2X0)) | _BV(TXC0));
    sent_any = 1;
    UDR0 = c;
    return;
  }
  while (ringbuf_free(&tx_ring) == 0) {
    /* Full: the interrupt handler makes room. */
  }
  ringbuf_put(&tx_ring, c);
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) { UCSR0B |= _BV(UDRIE0); }
}

void uart_putc(char c) {
  if (c == '\n')
    put_raw('\r');
  put_raw((uint8_t)c);
}

int16_t uart_getc(void) { return ringbuf_get(&rx_ring); }

uint8_t uart_rx_waiting(void) { return ringbuf_used(&rx_ring); }

void uart_flush(void) {
  while (!ringbuf_empty(&tx_ring) || (UCSR0B & _BV(UDRIE0))) {
  }
  /* TXC0 was cleared as the last byte went into the data register. */
  if (sent_any)
    loop_until_bit_is_set(UCSR0A, TXC0);
}

void uart_get_stats(uart_stats_t* out) {
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) {
    ringbuf_stats(&rx_ring, &out->rx);
    ringbuf_stats(&tx_ring, &out->tx);
    out->frame_errors = frame_errors;
    out->hw_overruns = hw_overruns;
  }
}
