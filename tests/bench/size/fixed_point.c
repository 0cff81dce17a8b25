// Fixed-point arithmetic of a control loop: Q8.8 and Q16.16 multiply and divide, a PID step
// with saturation, an exponential moving average, a median-of-three filter, an integer
// square root and a linear interpolation through a calibration table.
// devices: atmega328p attiny85
// expect: q8 41ce
// expect: q16 1dce
// expect: pid cd77
// expect: filter d185
// expect: sqrt e151
// expect: interp 6ae1
#include "bench.h"

typedef int16_t q8_8;
typedef int32_t q16_16;

q8_8 q8_mul(q8_8 a, q8_8 b) { return (q8_8)(((int32_t)a * b) >> 8); }

q8_8 q8_div(q8_8 a, q8_8 b) { return b ? (q8_8)(((int32_t)a << 8) / b) : INT16_MAX; }

q16_16 q16_mul(q16_16 a, q16_16 b) { return (q16_16)(((int64_t)a * b) >> 16); }

struct pid {
  q8_8 kp, ki, kd;
  int16_t integral, last_error;
  int16_t out_min, out_max;
};

int16_t pid_step(struct pid* p, int16_t setpoint, int16_t measured) {
  int16_t error = setpoint - measured;
  int32_t i = (int32_t)p->integral + error;
  if (i > 2000)
    i = 2000;
  else if (i < -2000)
    i = -2000;
  p->integral = (int16_t)i;
  int32_t out = ((int32_t)p->kp * error + (int32_t)p->ki * p->integral +
                 (int32_t)p->kd * (error - p->last_error)) >>
                8;
  p->last_error = error;
  if (out > p->out_max)
    return p->out_max;
  if (out < p->out_min)
    return p->out_min;
  return (int16_t)out;
}

/* Exponential moving average with weight 1/8, kept with three fraction bits. */
uint16_t ema_update(uint16_t* state, uint16_t sample) {
  *state = *state - (*state >> 3) + sample;
  return *state >> 3;
}

uint16_t median3(uint16_t a, uint16_t b, uint16_t c) {
  if (a > b) {
    uint16_t t = a;
    a = b;
    b = t;
  }
  if (b > c)
    b = c;
  return a > b ? a : b;
}

uint16_t isqrt32(uint32_t v) {
  uint32_t root = 0, bit = 1UL << 30;
  while (bit > v)
    bit >>= 2;
  while (bit) {
    if (v >= root + bit) {
      v -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return (uint16_t)root;
}

/* Thermistor-like calibration: raw readings to tenths of a degree. */
static const uint16_t cal_raw[] = {100, 250, 400, 600, 800, 950};
static const int16_t cal_value[] = {-200, 0, 180, 420, 700, 1050};

int16_t interpolate(uint16_t raw) {
  uint8_t n = sizeof cal_raw / sizeof cal_raw[0];
  if (raw <= cal_raw[0])
    return cal_value[0];
  for (uint8_t i = 1; i < n; i++) {
    if (raw <= cal_raw[i]) {
      int32_t dv = cal_value[i] - cal_value[i - 1];
      uint16_t dr = cal_raw[i] - cal_raw[i - 1];
      return (int16_t)(cal_value[i - 1] + dv * (int16_t)(raw - cal_raw[i - 1]) / dr);
    }
  }
  return cal_value[n - 1];
}

static int16_t seed = 1234;

int main(void) {
  int16_t s = OPAQUE(seed);
  uint16_t check = 0;
  for (int16_t a = -s; a < s; a += 217)
    check = check * 3 + (uint16_t)q8_mul(a, (q8_8)(s / 5)) + (uint16_t)q8_div(a, (q8_8)(s / 3));
  report("q8", check);
  q16_16 x = (q16_16)s << 12;
  check = 0;
  for (uint8_t i = 0; i < 10; i++) {
    x = q16_mul(x, 0x00018000L) - (q16_16)s * 100;
    check ^= (uint16_t)(x >> 8);
  }
  report("q16", check);
  struct pid p = {384, 16, 64, 0, 0, -1000, 1000};
  int16_t measured = 0;
  check = 0;
  for (uint8_t i = 0; i < 40; i++) {
    int16_t out = pid_step(&p, s, measured);
    measured += out / 8;
    check = (uint16_t)(check * 7 + (uint16_t)out);
  }
  report("pid", check);
  uint16_t state = 0, a = 0, b = 0;
  check = 0;
  for (uint8_t i = 0; i < 50; i++) {
    uint16_t c = (uint16_t)(s + (i * 37) % 91);
    check += ema_update(&state, median3(a, b, c));
    a = b;
    b = c;
  }
  report("filter", check);
  check = 0;
  for (uint32_t v = (uint32_t)s; v < 4000000000UL; v = v * 5 + 3)
    check += isqrt32(v);
  report("sqrt", check);
  check = 0;
  for (uint16_t raw = 0; raw < 1024; raw += (uint16_t)(s / 40))
    check = (uint16_t)(check * 5 + (uint16_t)interpolate(raw));
  report("interp", check);
  return 0;
}
