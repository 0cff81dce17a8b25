/* Named parameters with limits and defaults, kept in RAM and saved to the EEPROM with a CRC
   so that a blank or damaged EEPROM is recognised and the defaults used instead. */
#ifndef CONTROLLER_PARAMS_H
#define CONTROLLER_PARAMS_H

#include <stddef.h>
#include <stdint.h>

typedef enum {
  P_KP,
  P_KI,
  P_KD,
  P_DALPHA,
  P_SETPOINT,
  P_DT,
  P_OUTMIN,
  P_OUTMAX,
  P_GAIN,
  P_TAU,
  P_AMBIENT,
  P_DELAY,
  P_EVERY,
  P_ECHO,
  P_VERBOSE,
  P_AUTOSAVE,
  P_SELFTEST,
  PARAM_COUNT
} param_id_t;

typedef enum { PT_FLOAT, PT_UINT, PT_FLAG } param_type_t;

/* One stored value: a float or an integer, and its bytes for the CRC. */
typedef union {
  float f;
  int32_t i;
  uint8_t bytes[4];
} param_value_t;

/* The switches, one bit each. */
typedef struct {
  uint8_t echo : 1;     /* echo each command line before its output */
  uint8_t verbose : 1;  /* extra detail in some commands */
  uint8_t autosave : 1; /* save after every successful set */
  uint8_t selftest : 1; /* at start-up, run the demonstration and stop */
  uint8_t unused : 4;
} param_flags_t;

typedef union {
  param_flags_t bits;
  uint8_t raw;
} param_flag_word_t;

typedef enum {
  PARAMS_OK = 0,
  PARAMS_UNKNOWN, /* no parameter of that name */
  PARAMS_BAD_VALUE,
  PARAMS_RANGE,
  PARAMS_BLANK,   /* the EEPROM holds no settings */
  PARAMS_CORRUPT, /* the EEPROM's CRC does not match */
} params_status_t;

/* Loads the settings from the EEPROM, or the defaults when it holds none. */
params_status_t params_init(void);

void params_defaults(void);
params_status_t params_load(void);
/* Writes the settings; the number of bytes covered by the CRC and the CRC in the out
   arguments (either may be null). */
void params_save(size_t* bytes, uint16_t* crc);

/* Index of the parameter NAME (case ignored), or -1. */
int8_t params_find(const char* name);
/* The name of parameter ID, copied to BUF (at least 10 bytes). */
const char* params_name(param_id_t id, char* buf);
/* The value as text, into BUF of LEN bytes. */
void params_format(param_id_t id, char* buf, uint8_t len);
/* The unit or description of ID, in flash. */
const char* params_help_P(param_id_t id);
/* Sets ID from TEXT, checking its type and range. */
params_status_t params_set_text(param_id_t id, const char* text);

float params_float(param_id_t id);
uint8_t params_uint(param_id_t id);
param_flags_t params_flags(void);

/* Text for a status, in flash. */
const char* params_status_P(params_status_t status);

#endif
