/* Sensor calibration: a thermistor read through a voltage divider, by table and by formula,
   and a table-driven sine. */
#ifndef CONTROLLER_CALIB_H
#define CONTROLLER_CALIB_H

#include <stdint.h>

/* Temperature in tenths of a degree Celsius for a 10-bit reading of a 10 kOhm NTC (B 3950)
   below a 10 kOhm resistor, interpolated in the table in flash. Readings outside the table's
   range give its end values and set *CLIPPED. */
int16_t ntc_table_decicelsius(uint16_t adc, uint8_t* clipped);

/* The same from the Beta equation in float; NAN for readings 0 and 1023. */
float ntc_beta_celsius(uint16_t adc);

/* Sine of an 8-bit phase (256 steps per turn) scaled to +-255, from a quarter-wave table. */
int16_t sine_table(uint8_t phase);

/* The largest difference between sine_table() and 255 * sin() over the whole turn, and the
   phase where it occurs. */
float sine_table_max_error(uint8_t* at_phase);

#endif
