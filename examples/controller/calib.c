/* Calibration helpers. The tables live in flash and are read with pgm_read_*. */
#include "calib.h"

#include <math.h>

#include "platform.h"

#define NTC_FIRST_C (-20)
#define NTC_STEP_C 5
/* Readings for -20, -15, ... 100 degrees Celsius: they fall as the temperature rises. */
static const uint16_t ntc_adc[] PROGMEM = {
    934, 907, 873, 834, 788, 738, 684, 627, 569, 512, 456, 403, 354,
    310, 270, 235, 204, 177, 153, 133, 115, 100, 87,  76,  67,
};

int16_t ntc_table_decicelsius(uint16_t adc, uint8_t* clipped) {
  const uint8_t n = COUNT_OF(ntc_adc);
  *clipped = 0;
  uint16_t hottest = pgm_read_word(&ntc_adc[n - 1]);
  uint16_t coldest = pgm_read_word(&ntc_adc[0]);
  if (adc >= coldest) {
    *clipped = adc > coldest;
    return NTC_FIRST_C * 10;
  }
  if (adc <= hottest) {
    *clipped = adc < hottest;
    return (int16_t)((NTC_FIRST_C + NTC_STEP_C * (n - 1)) * 10);
  }
  /* Binary search for the interval [i, i+1] with table[i] > adc >= table[i+1]. */
  uint8_t lo = 0;
  uint8_t hi = (uint8_t)(n - 1);
  while (hi - lo > 1) {
    uint8_t mid = (uint8_t)((lo + hi) / 2);
    if (pgm_read_word(&ntc_adc[mid]) > adc)
      lo = mid;
    else
      hi = mid;
  }
  uint16_t a = pgm_read_word(&ntc_adc[lo]);
  uint16_t b = pgm_read_word(&ntc_adc[hi]);
  /* Tenths of a degree past the colder end, rounded to nearest. */
  uint16_t span = (uint16_t)(a - b);
  uint32_t num = (uint32_t)(a - adc) * (NTC_STEP_C * 10) * 2 + span;
  int16_t frac = (int16_t)(num / (2UL * span));
  return (int16_t)((NTC_FIRST_C + NTC_STEP_C * lo) * 10 + frac);
}

float ntc_beta_celsius(uint16_t adc) {
  if (adc == 0 || adc >= 1023)
    return NAN;
  const float r_fixed = 10000.0f;
  const float r25 = 10000.0f;
  const float beta = 3950.0f;
  const float t25 = 298.15f;
  float r = r_fixed * (float)adc / (1023.0f - (float)adc);
  float inv_t = 1.0f / t25 + logf(r / r25) / beta;
  return 1.0f / inv_t - 273.15f;
}

/* 255 * sin(90 degrees * i / 64), i = 0..64. */
static const uint8_t quarter_sine[65] PROGMEM = {
    0,   6,   13,  19,  25,  31,  37,  44,  50,  56,  62,  68,  74,  80,  86,  92,  98,
    103, 109, 115, 120, 126, 131, 136, 142, 147, 152, 157, 162, 167, 171, 176, 180, 185,
    189, 193, 197, 201, 205, 208, 212, 215, 219, 222, 225, 228, 231, 233, 236, 238, 240,
    242, 244, 246, 247, 249, 250, 251, 252, 253, 254, 254, 255, 255, 255,
};

int16_t sine_table(uint8_t phase) {
  uint8_t quadrant = phase >> 6;
  uint8_t i = phase & 63;
  /* The second and fourth quadrants run the table backwards. */
  uint8_t index = (quadrant & 1) ? (uint8_t)(64 - i) : i;
  int16_t v = pgm_read_byte(&quarter_sine[index]);
  return (quadrant & 2) ? (int16_t)-v : v;
}

float sine_table_max_error(uint8_t* at_phase) {
  const float two_pi = 6.2831853f;
  float worst = 0.0f;
  *at_phase = 0;
  uint8_t phase = 0;
  do {
    float exact = 255.0f * sinf(two_pi * (float)phase / 256.0f);
    float err = fabsf((float)sine_table(phase) - exact);
    if (err > worst) {
      worst = err;
      *at_phase = phase;
    }
  } while (++phase != 0);
  return worst;
}
