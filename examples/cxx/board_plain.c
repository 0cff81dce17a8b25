/* board.cc written in C, without the C++ pieces (no classes, templates, new or delete, no
   constructor list): tables of function pointers for the outputs, one ring buffer type, malloc
   and free. It prints the same lines; it is there to compare sizes with. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

#include "checksum.h"
#include "console.h"

/* Drives two outputs through a shared base struct whose ops table selects the implementation, then
   passes samples through a small ring, checksums a heap block and counts timer overflows. main
   runs these stages in turn; the checksum is printed by report_checksum, which send_checksum calls
   back. The interrupt handler shares ticks and event_count with main, which enables interrupts
   only for the last stage. */
struct output;
struct output_ops {
  const char* (*name)(const struct output*);
  void (*set)(struct output*, bool);
};
struct output {
  const struct output_ops* ops;
  bool state;
};

static void toggle(struct output* o) { o->ops->set(o, !o->state); }

struct port_pin {
  /* Must stay the first member: port_pin_set casts the struct output pointer it receives back to
     struct port_pin. */
  struct output base;
  volatile uint8_t* port;
  uint8_t mask;
};

static const char* port_pin_name(const struct output* o) {
  (void)o;
  return "port pin";
}
static void port_pin_set(struct output* o, bool on) {
  struct port_pin* p = (struct port_pin*)o;
  o->state = on;
  if (on)
    *p->port |= p->mask;
  else
    *p->port &= (uint8_t)~p->mask;
}
static const struct output_ops port_pin_ops = {port_pin_name, port_pin_set};

struct counting_output {
  struct output base;
  uint8_t changes;
};

static const char* counting_name(const struct output* o) {
  (void)o;
  return "counter";
}
static void counting_set(struct output* o, bool on) {
  o->state = on;
  ++((struct counting_output*)o)->changes;
}
static const struct output_ops counting_ops = {counting_name, counting_set};

#define RING_SIZE 4
struct ring {
  int16_t items[RING_SIZE];
  uint8_t head, count;
};

static bool ring_push(struct ring* r, int16_t v) {
  if (r->count == RING_SIZE)
    return false;
  /* The old count is the offset from head: with head 0 and count 3, the value lands in slot 3 and
     count becomes 4. */
  r->items[(r->head + r->count++) % RING_SIZE] = v;
  return true;
}

static bool ring_pop(struct ring* r, int16_t* v) {
  if (r->count == 0)
    return false;
  *v = r->items[r->head];
  r->head = (uint8_t)((r->head + 1) % RING_SIZE);
  --r->count;
  return true;
}

/* Reads values[0] before looking at n, so n must be at least 1. */
static int16_t largest(const int16_t* values, uint8_t n) {
  int16_t best = values[0];
  for (uint8_t i = 1; i < n; ++i)
    if (values[i] > best)
      best = values[i];
  return best;
}

static uint8_t boots;
static uint16_t event_count = 100;
/* Volatile, so that the wait loop in main rereads it after each interrupt. */
static volatile uint8_t ticks;

ISR(TIMER0_OVF_vect) {
  ++ticks;
  ++event_count;
}

void report_checksum(uint16_t sum) {
  console_puts("checksum: ");
  console_unsigned(sum);
  console_putc('\n');
}

int main(void) {
  console_puts("board: up\n");
  boots = 1;
  struct port_pin* pin = malloc(sizeof *pin);
  pin->base.ops = &port_pin_ops;
  pin->base.state = false;
  pin->port = &PORTB;
  pin->mask = 1 << 5;
  DDRB |= pin->mask;
  struct counting_output* counter = malloc(sizeof *counter);
  counter->base.ops = &counting_ops;
  counter->base.state = false;
  counter->changes = 0;
  struct output* outputs[] = {&pin->base, &counter->base};
  /* Three flips starting from false leave both outputs on and counter->changes at 3. */
  for (uint8_t k = 0; k < 2; ++k)
    for (uint8_t i = 0; i < 3; ++i)
      toggle(outputs[k]);
  for (uint8_t k = 0; k < 2; ++k) {
    console_puts(outputs[k]->ops->name(outputs[k]));
    console_puts(outputs[k]->state ? ": on\n" : ": off\n");
  }
  console_puts("changes: ");
  console_unsigned(counter->changes);
  console_putc('\n');
  console_puts((PORTB & (1 << 5)) ? "PB5 high\n" : "PB5 low\n");
  free(pin);
  free(counter);

  struct ring samples = {{0}, 0, 0};
  static const int16_t values[] = {-5, 300, 42, 7, 9};
  /* The ring takes -5, 300, 42 and 7; the fifth value, 9, is refused and prints the message once. */
  for (uint8_t i = 0; i < 5; ++i)
    if (!ring_push(&samples, values[i]))
      console_puts("buffer full\n");
  int16_t drained[4];
  uint8_t n = 0;
  /* The ring holds at most four values, so drained cannot overflow: with n at 4, ring_pop returns
     false before writing. */
  while (ring_pop(&samples, &drained[n]))
    ++n;
  console_puts("largest: ");
  console_unsigned((uint16_t)largest(drained, n));
  console_putc('\n');

  uint8_t* block = malloc(16);
  for (uint8_t i = 0; i < 16; ++i)
    block[i] = (uint8_t)(i * 7 + 1);
  send_checksum(block, 16);
  free(block);

  TCCR0B = 1 << CS00;
  TIMSK0 = 1 << TOIE0;
  sei();
  while (ticks < 3) {
  }
  /* Interrupts go off before event_count is read, since an 8-bit core loads its two bytes
     separately and the handler could change it in between. */
  cli();
  console_puts("ticks: ");
  console_unsigned(ticks);
  console_puts(", events: ");
  console_unsigned(event_count);
  console_putc('\n');
  console_puts(boots == 1 ? "board: done\n" : "board: not made\n");
  return 0;
}
