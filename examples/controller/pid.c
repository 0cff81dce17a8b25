/* PID control in float arithmetic, as a slow thermal loop would do it on an 8-bit part. */
#include "pid.h"

#include <math.h>

#include "config.h"

/* Runs a controller against a simulated plant and scores the loop. pid_run() holds both states on
   its stack and in each step hands the latest measurement to pid_step(), the resulting output to
   plant_step(), and the new measurement back, gathering error figures on the way. Both states
   carry history between steps, so they must be initialised before the first one. */
static float clampf(float v, float lo, float hi) {
  if (v < lo)
    return lo;
  if (v > hi)
    return hi;
  return v;
}

void pid_init(pid_ctrl_t* pid, const pid_gains_t* gains) {
  pid->g = *gains;
  pid->integral = 0.0f;
  pid->prev_pv = 0.0f;
  pid->d_state = 0.0f;
  pid->primed = 0;
}

float pid_step(pid_ctrl_t* pid, float sp, float pv, float dt) {
  const pid_gains_t* g = &pid->g;
  float err = sp - pv;

  float derivative = 0.0f;
  /* The first step has no earlier measurement to compare with, and a dt of 0 would divide by zero;
     in both cases the filter is fed a zero derivative. */
  if (pid->primed && dt > 0.0f)
    derivative = -(pv - pid->prev_pv) / dt;
  pid->prev_pv = pv;
  pid->primed = 1;
  pid->d_state = g->d_alpha * pid->d_state + (1.0f - g->d_alpha) * derivative;

  float p_term = g->kp * err;
  float d_term = g->kd * pid->d_state;
  /* ki goes in before accumulation, so the integral is held in output units. */
  float candidate = pid->integral + g->ki * err * dt;
  float out = p_term + candidate + d_term;

  /* Conditional integration: keep the new integral unless it drives a saturated output
     further into its limit. */
  if ((out > g->out_max && err > 0.0f) || (out < g->out_min && err < 0.0f))
    out = p_term + pid->integral + d_term;
  else
    pid->integral = candidate;
  return clampf(out, g->out_min, g->out_max);
}

void plant_init(plant_t* plant, const plant_params_t* params, float* line) {
  plant->p = *params;
  if (plant->p.delay > PLANT_MAX_DELAY)
    plant->p.delay = PLANT_MAX_DELAY;
  plant->y = params->ambient;
  plant->line = line;
  plant->pos = 0;
  for (uint8_t i = 0; i <= plant->p.delay; i++)
    line[i] = 0.0f;
}

float plant_step(plant_t* plant, float u, float dt) {
  /* The input leaves the delay line DELAY steps after it went in. */
  uint8_t len = (uint8_t)(plant->p.delay + 1);
  plant->line[plant->pos] = u;
  /* Write, advance, read: the slot after the newest input holds the oldest. With a delay of 2
     there are 3 slots, and what the first call puts in slot 0 comes out in the third. With no
     delay the single slot returns u at once. */
  plant->pos = (uint8_t)((plant->pos + 1) % len);
  float delayed = plant->line[plant->pos];
  /* Exact discretisation of dy/dt = (ambient + gain*u - y) / tau for constant input. */
  float a = expf(-dt / plant->p.tau);
  float target = plant->p.ambient + plant->p.gain * delayed;
  plant->y = target + (plant->y - target) * a;
  return plant->y;
}

void pid_run(const pid_gains_t* gains, const plant_params_t* plant_params, const run_config_t* cfg,
             run_trace_fn trace, run_summary_t* s) {
  pid_ctrl_t pid;
  plant_t plant;
  float line[PLANT_MAX_DELAY + 1];
  pid_init(&pid, gains);
  plant_init(&plant, plant_params, line);

  float pv = plant.y;
  float start = pv;
  float step_size = fabsf(cfg->setpoint - start);
  /* Two percent of the step: from 20 to 70 the band is 1. Without a step it falls back to 0.02, so
     that it is never zero. */
  float band = 0.02f * (step_size > 0.0f ? step_size : 1.0f);

  s->steps = cfg->steps;
  s->peak_pv = pv;
  s->iae = 0.0f;
  s->ise = 0.0f;
  s->settled_at = -1;
  s->saturated = 0;

  for (uint16_t k = 1; k <= cfg->steps; k++) {
    float out = pid_step(&pid, cfg->setpoint, pv, cfg->dt);
    if (out <= gains->out_min || out >= gains->out_max)
      s->saturated++;
    pv = plant_step(&plant, out, cfg->dt);
    float err = cfg->setpoint - pv;
    s->iae += fabsf(err) * cfg->dt;
    s->ise += err * err * cfg->dt;
    if (pv > s->peak_pv)
      s->peak_pv = pv;
    if (fabsf(err) <= band) {
      if (s->settled_at < 0)
        s->settled_at = (int16_t)k;
    } else {
      /* Leaving the band forgets the earlier entry: in at step 40, out at 45 and in for good at 60
         reports 60. */
      s->settled_at = -1;
    }
    if (trace && cfg->print_every && (k % cfg->print_every == 0 || k == 1))
      trace(k, pv, out, err);
  }
  s->final_pv = pv;
  float total_time = cfg->dt * (float)cfg->steps;
  s->rms_error = total_time > 0.0f ? sqrtf(s->ise / total_time) : 0.0f;
  s->overshoot_pct = 0.0f;
  if (step_size > 0.0f && cfg->setpoint > start && s->peak_pv > cfg->setpoint)
    s->overshoot_pct = 100.0f * (s->peak_pv - cfg->setpoint) / step_size;
}
