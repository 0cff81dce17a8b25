/* Sample window statistics. */
#include "stats.h"

#include <math.h>

/* Keeps the newest samples in a circular array and computes figures over them. samples_compute()
   reads them oldest first through samples_at(), feeds the running mean and variance, and sorts a
   private copy for the median and extremes, leaving the ring unchanged. */
void samples_clear(sample_ring_t* r) {
  r->next = 0;
  r->count = 0;
  r->pushed = 0;
}

void samples_push(sample_ring_t* r, int16_t v) {
  r->data[r->next] = v;
  r->next = (uint8_t)((r->next + 1) % SAMPLE_RING_SIZE);
  if (r->count < SAMPLE_RING_SIZE)
    r->count++;
  r->pushed++;
}

int16_t samples_at(const sample_ring_t* r, uint8_t i) {
  /* Adding the size first keeps the difference from going negative: in a ring of 8 with next 2 and
     count 5, the oldest is in slot 5. */
  uint8_t oldest = (uint8_t)((r->next + SAMPLE_RING_SIZE - r->count) % SAMPLE_RING_SIZE);
  return r->data[(oldest + i) % SAMPLE_RING_SIZE];
}

void running_init(running_stats_t* s) {
  s->n = 0;
  s->mean = 0.0f;
  s->m2 = 0.0f;
}

void running_add(running_stats_t* s, float x) {
  s->n++;
  float delta = x - s->mean;
  s->mean += delta / (float)s->n;
  /* Multiplies the deviations from the old and the new mean. For samples 2 and 4, the second adds
     2 * 1, giving a variance of 2. */
  s->m2 += delta * (x - s->mean);
}

float running_variance(const running_stats_t* s) {
  return s->n > 1 ? s->m2 / (float)(s->n - 1) : 0.0f;
}

static void insertion_sort(int16_t* v, uint8_t n) {
  for (uint8_t i = 1; i < n; i++) {
    int16_t key = v[i];
    uint8_t j = i;
    while (j > 0 && v[j - 1] > key) {
      v[j] = v[j - 1];
      j--;
    }
    v[j] = key;
  }
}

int8_t samples_compute(const sample_ring_t* r, sample_stats_t* out) {
  uint8_t n = r->count;
  if (n == 0)
    return -1;
  /* A sorted copy of the samples, for the median. */
  int16_t sorted[SAMPLE_RING_SIZE];
  running_stats_t rs;
  running_init(&rs);
  float sum_sq = 0.0f;
  out->sum = 0;
  for (uint8_t i = 0; i < n; i++) {
    int16_t v = samples_at(r, i);
    sorted[i] = v;
    out->sum += v;
    running_add(&rs, (float)v);
    sum_sq += (float)v * (float)v;
  }
  insertion_sort(sorted, n);
  out->n = n;
  out->min = sorted[0];
  out->max = sorted[n - 1];
  out->mean = rs.mean;
  out->stddev = sqrtf(running_variance(&rs));
  out->rms = sqrtf(sum_sq / (float)n);
  if (n & 1)
    out->median = (float)sorted[n / 2];
  else
    out->median = ((float)sorted[n / 2 - 1] + (float)sorted[n / 2]) / 2.0f;
  return 0;
}
