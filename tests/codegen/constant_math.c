// The C library's math functions with constant arguments are constants where C requires one (a
// static initialiser, as printer firmware computes its step tables), folded in the precision of
// AVR's double (IEEE single). sqrt, floor, ceil, fabs and round (and log at these arguments)
// give the very bits the library's functions return for the same arguments at run time, which
// the program computes again and compares; pow and exp are folded to the correctly rounded
// value, where the library's own results are a few units in the last place off.
// devices: atmega328p atmega2560
// levels: -O0 -Os
// flags: -Wall -Wextra -Werror
// expect: c0 632455 rate 3162
// expect: 26 cases as the library, 0 differ
// expect: 9 cases correctly rounded, 0 differ
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "support.h"

const unsigned long c0 = (unsigned long)(16000000.0 / sqrt(640.0));
static const unsigned rate = (unsigned)floor(sqrt(1e7) + 0.5);

enum { SQRT, SQRTF, POW, EXP, LOG, FLOOR, CEIL, FABS, ROUND };

struct math_case {
  uint8_t function;
  double x, y;
  double folded;
};

#define ONE(f, id, x) {id, x, 0, f(x)}
#define TWO(f, id, x, y) {id, x, y, f(x, y)}

static const struct math_case cases[] = {
    ONE(sqrt, SQRT, 2.0),          ONE(sqrt, SQRT, 640.0),      ONE(sqrt, SQRT, 0.3),
    ONE(sqrt, SQRT, 1e-3),         ONE(sqrt, SQRT, 12345.678),  ONE(sqrt, SQRT, 1e30),
    ONE(sqrtf, SQRTF, 3.0f),       ONE(log, LOG, 2.0),          ONE(log, LOG, 10.0),
    ONE(log, LOG, 0.001),          ONE(log, LOG, 123456.0),     ONE(floor, FLOOR, 2.7),
    ONE(floor, FLOOR, -2.3),       ONE(floorf, FLOOR, 1e10f),   ONE(floor, FLOOR, -0.0),
    ONE(ceil, CEIL, 2.1),          ONE(ceil, CEIL, -2.9),       ONE(ceil, CEIL, -0.5),
    ONE(fabs, FABS, -3.25),        ONE(fabsf, FABS, 1e-20f),    ONE(round, ROUND, 2.5),
    ONE(round, ROUND, -2.5),       ONE(round, ROUND, 0.49999997), ONE(roundf, ROUND, 7.5f),
    ONE(round, ROUND, -0.2),       ONE(exp, EXP, 1.0),
};

/* pow and exp beside the correctly rounded result's bits. */
static const struct {
  double folded;
  uint32_t rounded;
} rounded_cases[] = {
    {pow(2.0, 0.5), 0x3fb504f3},  {pow(10.0, 3.0), 0x447a0000}, {pow(1.5, 2.5), 0x40305cff},
    {pow(2.0, -3.0), 0x3e000000}, {pow(0.7, 13.0), 0x3c1ebe30}, {exp(1.0), 0x402df854},
    {exp(-2.5), 0x3da81c2e},      {exp(10.0), 0x46ac14ee},      {exp(0.125), 0x3f910b02},
};

/* The library's function, with arguments the compiler cannot see. */
static double at_run_time(const struct math_case* c) {
  volatile double x = c->x, y = c->y;
  switch (c->function) {
  case SQRT:
    return sqrt(x);
  case SQRTF:
    return sqrtf(x);
  case POW:
    return pow(x, y);
  case EXP:
    return exp(x);
  case LOG:
    return log(x);
  case FLOOR:
    return floor(x);
  case CEIL:
    return ceil(x);
  case FABS:
    return fabs(x);
  default:
    return round(x);
  }
}

static uint32_t bits(double d) {
  uint32_t u;
  memcpy(&u, &d, sizeof u);
  return u;
}

int main(void) {
  console_stdout();
  printf("c0 %lu rate %u\n", c0, rate);
  unsigned n = sizeof cases / sizeof cases[0], differ = 0;
  for (unsigned i = 0; i < n; i++) {
    uint32_t folded = bits(cases[i].folded), library = bits(at_run_time(&cases[i]));
    if (folded != library) {
      printf("case %u: folded %08lx, library %08lx\n", i, (unsigned long)folded,
             (unsigned long)library);
      differ++;
    }
  }
  printf("%u cases as the library, %u differ\n", n, differ);
  n = sizeof rounded_cases / sizeof rounded_cases[0];
  differ = 0;
  for (unsigned i = 0; i < n; i++) {
    if (bits(rounded_cases[i].folded) != rounded_cases[i].rounded) {
      printf("rounded case %u: folded %08lx\n", i, (unsigned long)bits(rounded_cases[i].folded));
      differ++;
    }
  }
  printf("%u cases correctly rounded, %u differ\n", n, differ);
  return 0;
}
