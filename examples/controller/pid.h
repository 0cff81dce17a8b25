/* A PID controller with a filtered derivative and anti-windup, and a simulated plant (a
   first-order lag with dead time, like a heater and its thermometer) to run it against. */
#ifndef CONTROLLER_PID_H
#define CONTROLLER_PID_H

#include <stdint.h>

typedef struct {
  float kp, ki, kd;
  float out_min, out_max;
  float d_alpha; /* derivative filter: 0 = none, towards 1 = heavier */
} pid_gains_t;

typedef struct {
  pid_gains_t g;
  float integral;
  float prev_pv;
  float d_state;
  uint8_t primed; /* prev_pv holds a measurement */
} pid_ctrl_t;

void pid_init(pid_ctrl_t* pid, const pid_gains_t* gains);

/* One step: the output for setpoint SP and measurement PV, DT seconds after the last one.
   The derivative acts on the measurement, so a setpoint step gives no kick; the integral
   stops growing while the output is saturated in the direction of the error. */
float pid_step(pid_ctrl_t* pid, float sp, float pv, float dt);

typedef struct {
  float gain;    /* steady-state output per unit of input */
  float tau;     /* time constant, seconds */
  float ambient; /* output with no input */
  uint8_t delay; /* dead time in steps, at most PLANT_MAX_DELAY */
} plant_params_t;

typedef struct {
  plant_params_t p;
  float y;
  float* line; /* delay line of DELAY + 1 inputs, owned by the caller */
  uint8_t pos;
} plant_t;

/* LINE must have room for PARAMS->delay + 1 floats. */
void plant_init(plant_t* plant, const plant_params_t* params, float* line);

/* Advances the plant by DT seconds with input U; returns the new output. */
float plant_step(plant_t* plant, float u, float dt);

/* The result of a closed-loop run. */
typedef struct {
  uint16_t steps;
  float final_pv;
  float peak_pv;
  float iae;           /* integral of the absolute error, unit-seconds */
  float ise;           /* integral of the squared error */
  float rms_error;     /* sqrt(ise / time) */
  float overshoot_pct; /* peak above the setpoint, percent of the step */
  int16_t settled_at;  /* first step after which the error stays within 2 %, or -1 */
  uint16_t saturated;  /* steps with the output at a limit */
} run_summary_t;

typedef struct {
  float setpoint;
  float dt;
  uint16_t steps;
  uint16_t print_every; /* 0: no trace */
} run_config_t;

/* Called for each traced step. */
typedef void (*run_trace_fn)(uint16_t step, float pv, float out, float err);

void pid_run(const pid_gains_t* gains, const plant_params_t* plant, const run_config_t* cfg,
             run_trace_fn trace, run_summary_t* summary);

#endif
