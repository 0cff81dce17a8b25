// Bit work of device drivers: port pins set, cleared, toggled and tested, flags of a status
// byte, fields of a packed register, shifts by constants of 8, 16 and 32 bits, a rotation,
// bit reversal, population count, parity and Gray code.
// devices: atmega328p attiny85
// expect: pins 3ac6
// expect: flags 6198
// expect: shifts 3fe1
// expect: bits 8c12
#include <avr/io.h>

#include "bench.h"

#define LED PB0
#define BUZZER PB1
#define BUTTON PB3

enum { FLAG_READY = 1, FLAG_ERROR = 2, FLAG_BUSY = 4, FLAG_OVERRUN = 0x40, FLAG_ACK = 0x80 };

// Volatile, so each access is a real load or store and the compiler can't fold values main has
// just written.
static volatile uint8_t status;

// avr-gcc fills bit-fields from the least significant bit: mode takes bits 0-2, channel bits 3-6,
// enabled bit 7. The shift and mask in channel_of depend on this order.
struct packed_status {
  uint8_t mode : 3;
  uint8_t channel : 4;
  uint8_t enabled : 1;
};

void pins_init(void) {
  DDRB |= _BV(LED) | _BV(BUZZER);
  DDRB &= ~_BV(BUTTON);
  PORTB |= _BV(BUTTON); /* pull-up */
}

uint8_t pins_step(uint8_t i) {
  if (i & 1)
    PORTB |= _BV(LED);
  else
    PORTB &= ~_BV(LED);
  // Both bits must be set, so for main's i of 0..19 this holds at 6, 7, 14 and 15.
  if ((i & 6) == 6)
    PINB = _BV(BUZZER); /* toggles */
  return bit_is_set(PINB, BUTTON) ? 1 : 0;
}

uint8_t handle_flags(void) {
  // One read serves all the tests below, so they judge the same snapshot.
  uint8_t s = status, actions = 0;
  if (s & FLAG_ERROR)
    actions |= 1;
  if ((s & (FLAG_READY | FLAG_BUSY)) == FLAG_READY)
    actions |= 2;
  if (s & FLAG_ACK)
    actions |= 4;
  if (!(s & FLAG_OVERRUN))
    actions |= 8;
  // With status 0x82 the actions are 1, 4 and 8, returning 13, and 0 is stored back.
  status = s & ~(FLAG_ERROR | FLAG_ACK);
  return actions;
}

// Storing into the bit-fields drops excess high bits, so main may pass unmasked values. pack(5, 3,
// 1) gives 0x9d.
uint8_t pack(uint8_t mode, uint8_t channel, uint8_t enabled) {
  union {
    struct packed_status s;
    uint8_t byte;
  } u = {{mode, channel, enabled}};
  return u.byte;
}

uint8_t channel_of(uint8_t byte) { return (byte >> 3) & 0x0f; }

uint8_t swap_nibbles(uint8_t v) { return (uint8_t)(v << 4 | v >> 4); }
uint16_t high_byte_times8(uint16_t v) { return (v >> 8) << 3; }
uint32_t word_of(uint32_t v) { return v >> 16; }
uint32_t scale32(uint32_t v) { return (v << 1) + (v >> 7); }
// gcc shifts signed values arithmetically, rounding down: -3 gives -2.
int16_t half_signed(int16_t v) { return v >> 1; }
uint8_t rotate_left(uint8_t v) { return (uint8_t)(v << 1 | v >> 7); }

uint8_t reverse8(uint8_t v) {
  uint8_t r = 0;
  for (uint8_t i = 0; i < 8; i++) {
    r = (uint8_t)(r << 1 | (v & 1));
    v >>= 1;
  }
  return r;
}

uint8_t popcount16(uint16_t v) {
  uint8_t n = 0;
  while (v) {
    // Clears the lowest set bit, so the loop runs once per set bit: 0x0b, 0x0a, 0x08, 0.
    v &= v - 1;
    n++;
  }
  return n;
}

uint8_t parity8(uint8_t v) {
  // Each fold XORs the upper half into the lower, until bit 0 holds the XOR of all eight.
  v ^= v >> 4;
  v ^= v >> 2;
  v ^= v >> 1;
  return v & 1;
}

uint16_t gray_encode(uint16_t v) { return v ^ (v >> 1); }

uint16_t gray_decode(uint16_t g) {
  // XORs g with all its right shifts, undoing gray_encode: 6 ^ 3 ^ 1 is 4, and 4 encodes to 6.
  for (uint16_t shift = g >> 1; shift; shift >>= 1)
    g ^= shift;
  return g;
}

int main(void) {
  uint16_t check = 0;
  pins_init();
  for (uint8_t i = 0; i < 20; i++)
    check = (uint16_t)(check * 3 + pins_step(i) + (PORTB & 3));
  report("pins", check);
  check = 0;
  for (uint16_t s = 0; s < 256; s += 13) {
    status = (uint8_t)s;
    check = (uint16_t)(check * 5 + handle_flags() + status);
  }
  report("flags", check);
  check = 0;
  uint32_t w = OPAQUE(status) * 0x01020305UL + 0x9abcdef0UL;
  for (uint8_t i = 0; i < 16; i++) {
    check = (uint16_t)(check + swap_nibbles((uint8_t)w) + high_byte_times8((uint16_t)w) +
                       (uint16_t)word_of(w) + (uint16_t)half_signed((int16_t)w) +
                       rotate_left((uint8_t)(w >> 8)));
    // Feeding check back makes later rounds depend on every earlier result.
    w = scale32(w) ^ check;
  }
  report("shifts", check);
  check = 0;
  for (uint16_t v = 1; v < 4000; v = v * 3 + 7) {
    uint8_t p = pack((uint8_t)v, (uint8_t)(v >> 3), (uint8_t)(v >> 7));
    check = (uint16_t)(check * 7 + reverse8((uint8_t)v) + popcount16(v) + parity8(p) +
                       channel_of(p) + gray_decode(gray_encode(v)));
  }
  report("bits", check);
  return 0;
}
