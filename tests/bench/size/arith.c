// The integer arithmetic of sensor firmware: 8-bit saturation, averaging and clamping, ADC
// readings scaled to millivolts, decimal conversion by division and remainder by 10, a 32-bit
// uptime counter turned into hours, minutes and seconds, and signed minimum, maximum and
// absolute values.
// devices: atmega328p attiny85
// expect: u8 1115
// expect: mv a33f
// expect: decimal 5b6b
// expect: uptime f05e
// expect: signed 9964
#include "bench.h"

uint8_t add_saturate(uint8_t a, uint8_t b) {
  uint8_t s = a + b;
  return s < a ? 255 : s;
}

uint8_t average(uint8_t a, uint8_t b) { return (uint8_t)((a & b) + ((a ^ b) >> 1)); }

uint8_t clamp8(int16_t v, uint8_t lo, uint8_t hi) {
  if (v < lo)
    return lo;
  if (v > hi)
    return hi;
  return (uint8_t)v;
}

/* A 10-bit reading against a 5 V reference. */
uint16_t adc_to_millivolts(uint16_t adc) { return (uint16_t)((uint32_t)adc * 5000 / 1023); }

/* Writes v in decimal, without leading zeros; returns the number of characters. */
uint8_t to_decimal(uint16_t v, char* out) {
  char buf[5];
  uint8_t n = 0, len = 0;
  do {
    buf[n++] = (char)('0' + v % 10);
    v /= 10;
  } while (v);
  while (n)
    out[len++] = buf[--n];
  out[len] = 0;
  return len;
}

struct clock {
  uint8_t hours, minutes, seconds;
};

void uptime(uint32_t milliseconds, struct clock* c) {
  uint32_t s = milliseconds / 1000;
  c->seconds = (uint8_t)(s % 60);
  s /= 60;
  c->minutes = (uint8_t)(s % 60);
  c->hours = (uint8_t)(s / 60 % 24);
}

int16_t abs16(int16_t v) { return v < 0 ? -v : v; }

int8_t sign_of_difference(int16_t a, int16_t b) { return (int8_t)((a > b) - (a < b)); }

int16_t largest_swing(const int8_t* samples, uint8_t n) {
  int8_t lo = 127, hi = -128;
  for (uint8_t i = 0; i < n; i++) {
    if (samples[i] < lo)
      lo = samples[i];
    if (samples[i] > hi)
      hi = samples[i];
  }
  return (int16_t)(hi - lo);
}

static uint8_t base = 77;

int main(void) {
  uint8_t b = OPAQUE(base);
  uint16_t check = 0;
  for (uint8_t i = 0; i < 200; i += 7)
    check = (uint16_t)(check * 5 + add_saturate(b, i) + average(b, i) +
                       clamp8((int16_t)(i * 3 - 200), 10, b));
  report("u8", check);
  check = 0;
  for (uint16_t adc = b; adc < 1024; adc += 61)
    check += adc_to_millivolts(adc);
  report("mv", check);
  char text[6];
  check = 0;
  for (uint16_t v = b; v < 60000; v = v * 3 + 1) {
    uint8_t n = to_decimal(v, text);
    for (uint8_t i = 0; i < n; i++)
      check = (uint16_t)(check * 11 + (uint8_t)text[i]);
  }
  report("decimal", check);
  struct clock c;
  check = 0;
  for (uint32_t ms = b; ms < 90000000UL; ms = ms * 7 + 12345) {
    uptime(ms, &c);
    check = (uint16_t)(check * 3 + c.hours * 3600U + c.minutes * 60U + c.seconds);
  }
  report("uptime", check);
  int8_t samples[16];
  for (uint8_t i = 0; i < sizeof samples; i++)
    samples[i] = (int8_t)(i * b);
  check = (uint16_t)largest_swing(samples, sizeof samples);
  for (int16_t v = -3000; v < 3000; v += b * 3)
    check = (uint16_t)(check + abs16(v) + sign_of_difference(v, b));
  report("signed", check);
  return 0;
}
