/* Interrupt-driven serial port 0: received bytes wait in one ring buffer, bytes to send in
   another, and standard output and input are connected to it. */
#ifndef CONTROLLER_UART_H
#define CONTROLLER_UART_H

#include <stdint.h>

#include "ringbuf.h"

typedef struct {
  ringbuf_stats_t rx;
  ringbuf_stats_t tx;
  uint16_t frame_errors;
  uint16_t hw_overruns; /* the receiver's own data overrun flag */
} uart_stats_t;

void uart_init(void);

/* Queues one byte, waiting while the transmit buffer is full; "\n" goes out as "\r\n". */
void uart_putc(char c);

/* The next received byte, or -1 when none is waiting. */
int16_t uart_getc(void);

/* Number of received bytes waiting. */
uint8_t uart_rx_waiting(void);

/* Waits until everything queued has left the shift register. */
void uart_flush(void);

void uart_get_stats(uart_stats_t* out);

#endif
