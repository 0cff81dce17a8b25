/* Firmware-like functions that keep many values in registers (fixed-point control, filters,
   checksums, conversions): the program call_prologues_size.sh builds with and without
   -mcall-prologues to compare code sizes. It prints one checksum line, the same in every
   build. */
#include <stdint.h>
#include <stdio.h>

#include "console.h"

CONSOLE_ANNOUNCE();

/* Output callback of the stream below; returning 0 tells stdio that the character was written. */
static int put(char c, FILE* f) {
  (void)f;
  console_putc(c);
  return 0;
}
static FILE out = FDEV_SETUP_STREAM(put, NULL, _FDEV_SETUP_WRITE);

/* Keeps each function a real call with its own prologue and epilogue, which is the code whose size
   is compared. */
#define KEEP __attribute__((noinline))

/* The gains carry 8 fraction bits, so 256 means 1.0. lo and hi bound both the integral and the
   output. */
typedef struct {
  int32_t kp, ki, kd, integral, last, lo, hi;
} pid_t_;

/* The integral is clamped before use, so a long error cannot wind it up past the output range.
   With gains 300, 20, 50, a fresh state, target 1000 and measured 0, the sum is 370000, and >> 8
   gives 1445. */
KEEP int32_t pid_step(pid_t_* p, int32_t target, int32_t measured) {
  int32_t err = target - measured;
  p->integral += err;
  if (p->integral > p->hi)
    p->integral = p->hi;
  if (p->integral < p->lo)
    p->integral = p->lo;
  int32_t d = err - p->last;
  p->last = err;
  int32_t u = (p->kp * err + p->ki * p->integral + p->kd * d) >> 8;
  return u > p->hi ? p->hi : u < p->lo ? p->lo : u;
}

/* Coefficients carry 14 fraction bits, and the two words of s keep that scale between calls. With
   the coefficients of checksum_all, zero state and x = 4, y is 16384 >> 14 = 1, and s becomes
   44768 and 11384. */
KEEP int32_t biquad(int32_t x, int32_t* s, const int16_t* c) {
  int32_t y = ((int32_t)c[0] * x + s[0]) >> 14;
  s[0] = (int32_t)c[1] * x - (int32_t)c[3] * y + s[1];
  s[1] = (int32_t)c[2] * x - (int32_t)c[4] * y;
  return y;
}

/* Works from the low bit up. -(crc & 1) is all ones or zero, so the constant is mixed in without a
   branch. The caller supplies the start value, and the result is not inverted. */
KEEP uint32_t crc32_update(uint32_t crc, const uint8_t* p, uint16_t n) {
  while (n--) {
    crc ^= *p++;
    for (uint8_t k = 0; k < 8; k++)
      crc = (crc >> 1) ^ (0xedb88320UL & -(crc & 1));
  }
  return crc;
}

/* Works from the high bit down, so each byte enters at the top and bit 15 decides whether the
   constant is mixed in. */
KEEP uint16_t crc16_ccitt(uint16_t crc, const uint8_t* p, uint16_t n) {
  while (n--) {
    crc ^= (uint16_t)*p++ << 8;
    for (uint8_t k = 0; k < 8; k++)
      crc = crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1;
  }
  return crc;
}

/* Finds the root, rounded down, one bit at a time. For v = 10, bit starts at 4: v becomes 6 and r
   4; with bit 1, v becomes 1 and r 3, the result. Zero shifts bit down to 0 and returns 0. */
KEEP uint32_t isqrt32(uint32_t v) {
  uint32_t r = 0, bit = 1UL << 30;
  while (bit > v)
    bit >>= 2;
  while (bit) {
    if (v >= r + bit) {
      v -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
    bit >>= 2;
  }
  return r;
}

/* Digits come out lowest first and are then reversed into buf. The do loop gives zero its one
   digit, and buf needs 11 bytes for the ten digits of 4294967295 and the terminator. */
KEEP uint8_t format_u32(char* buf, uint32_t v) {
  char tmp[10];
  uint8_t n = 0, i = 0;
  do {
    tmp[n++] = '0' + v % 10;
    v /= 10;
  } while (v);
  while (n)
    buf[i++] = tmp[--n];
  buf[i] = 0;
  return i;
}

/* Skips spaces, takes one optional minus and stops at the first character that is not a digit;
   text without digits gives 0. */
KEEP int32_t parse_i32(const char* s) {
  int32_t v = 0;
  uint8_t neg = 0;
  while (*s == ' ')
    s++;
  if (*s == '-') {
    neg = 1;
    s++;
  }
  while (*s >= '0' && *s <= '9')
    v = v * 10 + (*s++ - '0');
  return neg ? -v : v;
}

/* Matrices are stored row by row, so element (i, j) is at 3 * i + j. The cast makes the product 32
   bits wide where int has 16. */
KEEP void mat3_mul(int32_t* r, const int16_t* a, const int16_t* b) {
  for (uint8_t i = 0; i < 3; i++)
    for (uint8_t j = 0; j < 3; j++) {
      int32_t s = 0;
      for (uint8_t k = 0; k < 3; k++)
        s += (int32_t)a[3 * i + k] * b[3 * k + j];
      r[3 * i + j] = s;
    }
}

KEEP void sort16(int16_t* v, uint8_t n) {
  for (uint8_t i = 1; i < n; i++) {
    int16_t x = v[i];
    uint8_t j = i;
    /* j is tested first, so v[-1] is never read; the strict comparison leaves equal values in
       their order. */
    while (j && v[j - 1] > x) {
      v[j] = v[j - 1];
      j--;
    }
    v[j] = x;
  }
}

/* A state of zero would stay zero for ever, so the seed must not be zero. */
KEEP uint32_t xorshift32(uint32_t* s) {
  uint32_t x = *s;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return *s = x;
}

/* xs must rise strictly, or dx could be zero. Outside the table the end values are returned. With
   the tables of checksum_all, x = 150 lies between 100 and 200 and gives 50 + 250 * 50 / 100 =
   175. */
KEEP int32_t lerp_table(const int16_t* xs, const int16_t* ys, uint8_t n, int16_t x) {
  if (x <= xs[0])
    return ys[0];
  for (uint8_t i = 1; i < n; i++)
    if (x <= xs[i]) {
      int32_t dx = xs[i] - xs[i - 1], dy = ys[i] - ys[i - 1];
      return ys[i - 1] + (dy * (x - xs[i - 1])) / dx;
    }
  return ys[n - 1];
}

/* Reducing after every byte keeps both sums below 65521, so each fits its 16-bit half of the
   result. */
KEEP uint32_t adler32(const uint8_t* p, uint16_t n) {
  uint32_t a = 1, b = 0;
  while (n--) {
    a = (a + *p++) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

KEEP int64_t dot64(const int32_t* a, const int32_t* b, uint8_t n) {
  int64_t s = 0;
  for (uint8_t i = 0; i < n; i++)
    s += (int64_t)a[i] * b[i];
  return s;
}

/* The shift pairs rotate left by 4, 6 and 8 bits; the steps feed one another, so their order is
   part of the result. */
KEEP uint32_t mix3(uint32_t a, uint32_t b, uint32_t c) {
  a -= c;
  a ^= c << 4 | c >> 28;
  c += b;
  b -= a;
  b ^= a << 6 | a >> 26;
  a += c;
  c -= b;
  c ^= b << 8 | b >> 24;
  b += a;
  return a ^ b ^ c;
}

/* Hue is in degrees, saturation and value run from 0 to 255. For (255, 0, 128) red is largest, 60
   * -128 / 255 is -30, and adding 360 gives 330. The product 255 * 255 = 65025 needs the unsigned
   cast where int has 16 bits. */
KEEP void rgb_to_hsv(uint8_t r, uint8_t g, uint8_t b, uint16_t* h, uint8_t* s, uint8_t* v) {
  uint8_t mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
  uint8_t mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
  uint8_t d = mx - mn;
  *v = mx;
  *s = mx ? (uint16_t)255 * d / mx : 0;
  /* A grey has no hue, and returning here also avoids dividing by zero. */
  if (!d) {
    *h = 0;
    return;
  }
  int16_t hh;
  if (mx == r)
    hh = 60 * (int16_t)(g - b) / d;
  else if (mx == g)
    hh = 120 + 60 * (int16_t)(b - r) / d;
  else
    hh = 240 + 60 * (int16_t)(r - g) / d;
  *h = hh < 0 ? hh + 360 : hh;
}

/* sum must equal the total of ring on entry; the oldest value is subtracted before its slot is
   overwritten. A zeroed ring of four returns 2 for a first x of 8. */
KEEP int32_t moving_average(int32_t* ring, uint8_t* pos, uint8_t n, int32_t x, int32_t* sum) {
  *sum += x - ring[*pos];
  ring[*pos] = x;
  *pos = (uint8_t)(*pos + 1) % n;
  return *sum / n;
}

KEEP uint16_t fletcher16(const uint8_t* p, uint16_t n) {
  uint16_t a = 0, b = 0;
  while (n--) {
    a = (a + *p++) % 255;
    b = (b + a) % 255;
  }
  return b << 8 | a;
}

/* The 64-bit product cannot overflow. Adding c / 2 rounds a positive quotient to nearest: 10 * 7 /
   4 becomes 72 / 4 = 18. c must not be zero. */
KEEP int32_t fixed_mul_div(int32_t a, int32_t b, int32_t c, int32_t d) {
  int64_t p = (int64_t)a * b;
  return (int32_t)((p + c / 2) / c) + d;
}

/* Runs each routine and folds its result into acc, which then supplies later arguments. Changing
   the order, a table or the seed therefore changes the printed line. */
KEEP uint32_t checksum_all(uint32_t seed) {
  static const int16_t coef[5] = {4096, 8192, 4096, -12000, 5000};
  static const int16_t xs[5] = {0, 100, 200, 400, 800}, ys[5] = {0, 50, 300, 320, 1000};
  uint8_t data[32];
  char text[12];
  int32_t st[2] = {0, 0}, ring[4] = {0, 0, 0, 0}, sum = 0, m[9];
  int16_t a[9], b[9], v[8];
  uint8_t pos = 0, s, val;
  uint16_t h;
  uint32_t rng = seed, acc = 0;
  pid_t_ pid = {300, 20, 50, 0, 0, -30000, 30000};
  for (uint8_t i = 0; i < sizeof data; i++)
    data[i] = (uint8_t)xorshift32(&rng);
  for (uint8_t i = 0; i < 9; i++) {
    /* The cast applies before the shift, so entries lie between -2048 and 2047 and three products
       sum well within 32 bits. */
    a[i] = (int16_t)xorshift32(&rng) >> 4;
    b[i] = (int16_t)xorshift32(&rng) >> 4;
  }
  for (uint8_t i = 0; i < 8; i++)
    v[i] = (int16_t)xorshift32(&rng);
  acc ^= crc32_update(0xffffffffUL, data, sizeof data);
  acc += crc16_ccitt(0xffff, data, sizeof data);
  acc ^= adler32(data, sizeof data) + fletcher16(data, sizeof data);
  for (uint8_t i = 0; i < 20; i++) {
    acc += (uint32_t)pid_step(&pid, 1000, (int32_t)(acc & 0x3ff));
    acc ^= (uint32_t)biquad((int32_t)(acc & 0xffff) - 30000, st, coef);
    acc += (uint32_t)moving_average(ring, &pos, 4, (int32_t)(acc >> 20), &sum);
  }
  acc += isqrt32(acc);
  format_u32(text, acc);
  acc ^= (uint32_t)parse_i32(text) + (uint32_t)parse_i32(" -12345");
  mat3_mul(m, a, b);
  for (uint8_t i = 0; i < 9; i++)
    acc = mix3(acc, (uint32_t)m[i], i);
  sort16(v, 8);
  for (uint8_t i = 0; i < 8; i++)
    acc += (uint16_t)v[i] * (i + 1);
  /* The mask allows 0 to 1023 while the table ends at 800, so both interpolation and the upper
     clamp can be reached. */
  acc += (uint32_t)lerp_table(xs, ys, 5, (int16_t)(acc & 0x3ff));
  rgb_to_hsv(data[0], data[1], data[2], &h, &s, &val);
  acc += h + s + val;
  acc ^= (uint32_t)dot64(m, m + 3, 3);
  acc += (uint32_t)fixed_mul_div((int32_t)acc >> 8, 1234, 567, 89);
  return acc;
}

int main(void) {
  /* printf writes to stdout, so the stream must be attached first. */
  stdout = &out;
  printf("checksum %08lx\n", (unsigned long)checksum_all(2463534242UL));
  return 0;
}
