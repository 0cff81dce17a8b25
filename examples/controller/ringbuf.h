/* A byte ring buffer shared by one producer and one consumer, one of which may be an interrupt
   handler. The indices are single bytes, so each side reads and writes them atomically; the
   counters wider than a byte are read by the consumer under ringbuf_stats(). One slot stays
   free to tell a full buffer from an empty one. */
#ifndef CONTROLLER_RINGBUF_H
#define CONTROLLER_RINGBUF_H

#include <stdint.h>

typedef struct {
  uint8_t* data;
  uint8_t mask;            /* size - 1; the size is a power of two, at most 256 */
  volatile uint8_t head;   /* next slot to write, owned by the producer */
  volatile uint8_t tail;   /* next slot to read, owned by the consumer */
  volatile uint8_t peak;   /* most bytes ever waiting */
  volatile uint16_t drops; /* bytes refused because the buffer was full */
  volatile uint32_t total; /* bytes accepted */
} ringbuf_t;

typedef struct {
  uint8_t size;
  uint8_t used;
  uint8_t peak;
  uint16_t drops;
  uint32_t total;
} ringbuf_stats_t;

/* SIZE must be a power of two between 2 and 256. Returns 0, or -1 for a bad size. */
int8_t ringbuf_init(ringbuf_t* rb, uint8_t* storage, uint16_t size);

static inline uint8_t ringbuf_used(const ringbuf_t* rb) {
  return (uint8_t)(rb->head - rb->tail) & rb->mask;
}

static inline uint8_t ringbuf_free(const ringbuf_t* rb) {
  return (uint8_t)(rb->mask - ringbuf_used(rb));
}

static inline uint8_t ringbuf_empty(const ringbuf_t* rb) { return rb->head == rb->tail; }

/* Producer side: 1 when stored, 0 when the buffer was full (the byte is counted as dropped). */
static inline uint8_t ringbuf_put(ringbuf_t* rb, uint8_t c) {
  uint8_t head = rb->head;
  uint8_t next = (uint8_t)(head + 1) & rb->mask;
  if (next == rb->tail) {
    rb->drops++;
    return 0;
  }
  rb->data[head] = c;
  rb->head = next;
  rb->total++;
  uint8_t used = (uint8_t)(next - rb->tail) & rb->mask;
  if (used > rb->peak)
    rb->peak = used;
  return 1;
}

/* Consumer side: the oldest byte, or -1 when there is none. */
static inline int16_t ringbuf_get(ringbuf_t* rb) {
  uint8_t tail = rb->tail;
  if (tail == rb->head)
    return -1;
  uint8_t c = rb->data[tail];
  rb->tail = (uint8_t)(tail + 1) & rb->mask;
  return c;
}

/* The oldest byte without taking it, or -1. */
static inline int16_t ringbuf_peek(const ringbuf_t* rb) {
  uint8_t tail = rb->tail;
  return tail == rb->head ? -1 : rb->data[tail];
}

/* Copies the counters; the caller makes this atomic against the producer where it must. */
void ringbuf_stats(const ringbuf_t* rb, ringbuf_stats_t* out);

/* Forgets every waiting byte and the statistics. Call with the producer stopped. */
void ringbuf_reset(ringbuf_t* rb);

/* Copies up to N waiting bytes, oldest first, without taking them; returns how many. */
uint8_t ringbuf_snapshot(const ringbuf_t* rb, uint8_t* dst, uint8_t n);

#endif
