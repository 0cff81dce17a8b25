/* Ring buffer bookkeeping that is not on the fast path of the interrupt handlers. */
#include "ringbuf.h"

/* Sets up, clears and reads out a ring. The read-outs leave the indices alone: ringbuf_snapshot()
   walks local copies of them, so the bytes stay queued. */
int8_t ringbuf_init(ringbuf_t* rb, uint8_t* storage, uint16_t size) {
  /* A power of two shares no bit with its predecessor: 64 & 63 is 0, but 48 & 47 is 32. */
  if (size < 2 || size > 256 || (size & (size - 1)) != 0)
    return -1;
  rb->data = storage;
  rb->mask = (uint8_t)(size - 1);
  ringbuf_reset(rb);
  return 0;
}

void ringbuf_reset(ringbuf_t* rb) {
  rb->head = 0;
  rb->tail = 0;
  rb->peak = 0;
  rb->drops = 0;
  rb->total = 0;
}

void ringbuf_stats(const ringbuf_t* rb, ringbuf_stats_t* out) {
  out->size = rb->mask; /* usable slots */
  out->used = ringbuf_used(rb);
  out->peak = rb->peak;
  out->drops = rb->drops;
  out->total = rb->total;
}

uint8_t ringbuf_snapshot(const ringbuf_t* rb, uint8_t* dst, uint8_t n) {
  uint8_t tail = rb->tail;
  uint8_t head = rb->head;
  uint8_t copied = 0;
  while (tail != head && copied < n) {
    dst[copied++] = rb->data[tail];
    tail = (uint8_t)(tail + 1) & rb->mask;
  }
  return copied;
}
