/* A window of the latest integer samples and its statistics. */
#ifndef CONTROLLER_STATS_H
#define CONTROLLER_STATS_H

#include <stdint.h>

#include "config.h"

typedef struct {
  int16_t data[SAMPLE_RING_SIZE];
  uint8_t next;  /* slot the next sample goes to */
  uint8_t count; /* samples held, up to SAMPLE_RING_SIZE */
  uint32_t pushed;
} sample_ring_t;

typedef struct {
  uint8_t n;
  int16_t min, max;
  float mean;
  float stddev; /* sample standard deviation (n - 1) */
  float median;
  float rms;
  int32_t sum;
} sample_stats_t;

void samples_clear(sample_ring_t* r);
/* Adds a sample, replacing the oldest when the window is full. */
void samples_push(sample_ring_t* r, int16_t v);
/* The I-th oldest sample held. */
int16_t samples_at(const sample_ring_t* r, uint8_t i);
/* 0, or -1 when there is no sample. */
int8_t samples_compute(const sample_ring_t* r, sample_stats_t* out);

/* Welford's running mean and variance. */
typedef struct {
  uint16_t n;
  float mean;
  float m2;
} running_stats_t;

void running_init(running_stats_t* s);
void running_add(running_stats_t* s, float x);
float running_variance(const running_stats_t* s);

#endif
