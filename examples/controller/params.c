/* The parameter table is in flash; each entry is copied to RAM with memcpy_P when needed.
   The EEPROM image starts with a magic number and a layout version and ends with a CRC-16 of
   everything before it. */
#include "params.h"

#include <math.h>
#include <stddef.h>
#include <stdlib.h>

#include "crc.h"
#include "parse.h"
#include "platform.h"

/* Both values are checked before the CRC when loading. Saved bytes are copied back as they are, so
   a change to the order, number or type of the parameters needs a new version; otherwise an old
   image would still pass and its values would land under the wrong ids. */
#define SETTINGS_MAGIC 0xC7A5
#define SETTINGS_VERSION 4

/* One row of the flash table. The name is stored inline, so the flash string functions can compare
   it in place; nine bytes hold eight letters and the terminator, which "setpoint" fills exactly. */
typedef struct {
  char name[9];
  uint8_t type; /* param_type_t */
  uint8_t bit;  /* PT_FLAG: the bit in the flag word */
  /* Floats for every type; integer parameters convert them when used, which is exact for the small
     whole numbers in the table. */
  float min, max, def;
  const char* help; /* in flash */
} param_desc_t;

/* The same layout serves RAM and EEPROM. The CRC must stay the last field, because its offset is
   the length it covers: 4 bytes of header plus 17 values of 4 bytes, 72 in all. */
typedef struct {
  uint16_t magic;
  uint8_t version;
  param_flag_word_t flags;
  param_value_t values[PARAM_COUNT];
  uint16_t crc; /* over the bytes before it */
} settings_image_t;

/* The help texts are separate arrays because a string literal written inside the table would be
   placed in RAM on the AVR. */
static const char help_kp[] PROGMEM = "proportional gain, % per degree";
static const char help_ki[] PROGMEM = "integral gain, % per degree second";
static const char help_kd[] PROGMEM = "derivative gain, % second per degree";
static const char help_dalpha[] PROGMEM = "derivative filter, 0..0.95";
static const char help_setpoint[] PROGMEM = "target temperature, degrees";
static const char help_dt[] PROGMEM = "control period, seconds";
static const char help_outmin[] PROGMEM = "lowest output, %";
static const char help_outmax[] PROGMEM = "highest output, %";
static const char help_gain[] PROGMEM = "plant: degrees per % at steady state";
static const char help_tau[] PROGMEM = "plant: time constant, seconds";
static const char help_ambient[] PROGMEM = "plant: temperature with no heat";
static const char help_delay[] PROGMEM = "plant: dead time, control periods";
static const char help_every[] PROGMEM = "run: print every n-th step (0 = none)";
static const char help_echo[] PROGMEM = "echo command lines";
static const char help_verbose[] PROGMEM = "more detail";
static const char help_autosave[] PROGMEM = "save after each set";
static const char help_selftest[] PROGMEM = "at start-up run the demo and stop";

/* Designated initialisers tie each row to its id. The bit numbers of the flags must follow the
   order of the fields in param_flags_t, since the same byte is written by mask here and read
   through the bit fields. */
static const param_desc_t param_table[PARAM_COUNT] PROGMEM = {
    [P_KP] = {"kp", PT_FLOAT, 0, 0.0f, 100.0f, 4.0f, help_kp},
    [P_KI] = {"ki", PT_FLOAT, 0, 0.0f, 10.0f, 0.12f, help_ki},
    [P_KD] = {"kd", PT_FLOAT, 0, 0.0f, 100.0f, 6.0f, help_kd},
    [P_DALPHA] = {"dalpha", PT_FLOAT, 0, 0.0f, 0.95f, 0.5f, help_dalpha},
    [P_SETPOINT] = {"setpoint", PT_FLOAT, 0, -40.0f, 150.0f, 60.0f, help_setpoint},
    [P_DT] = {"dt", PT_FLOAT, 0, 0.01f, 60.0f, 0.5f, help_dt},
    [P_OUTMIN] = {"outmin", PT_FLOAT, 0, -100.0f, 100.0f, 0.0f, help_outmin},
    [P_OUTMAX] = {"outmax", PT_FLOAT, 0, -100.0f, 100.0f, 100.0f, help_outmax},
    [P_GAIN] = {"gain", PT_FLOAT, 0, 0.0f, 10.0f, 0.8f, help_gain},
    [P_TAU] = {"tau", PT_FLOAT, 0, 0.1f, 1000.0f, 20.0f, help_tau},
    [P_AMBIENT] = {"ambient", PT_FLOAT, 0, -40.0f, 60.0f, 20.0f, help_ambient},
    [P_DELAY] = {"delay", PT_UINT, 0, 0.0f, 16.0f, 3.0f, help_delay},
    [P_EVERY] = {"every", PT_UINT, 0, 0.0f, 255.0f, 20.0f, help_every},
    [P_ECHO] = {"echo", PT_FLAG, 0, 0.0f, 1.0f, 1.0f, help_echo},
    [P_VERBOSE] = {"verbose", PT_FLAG, 1, 0.0f, 1.0f, 0.0f, help_verbose},
    [P_AUTOSAVE] = {"autosave", PT_FLAG, 2, 0.0f, 1.0f, 0.0f, help_autosave},
    [P_SELFTEST] = {"selftest", PT_FLAG, 3, 0.0f, 1.0f, 0.0f, help_selftest},
};

/* The working copy that the getters and setters use. Its CRC is brought up to date only by
   params_save, so it is stale after a set. */
static settings_image_t current;
/* Names a place in the EEPROM; it is reached through the eeprom_ block functions, not by direct
   access. */
static settings_image_t ee_settings EEMEM;

/* Flash needs its own read instructions on the AVR, so the row is copied to the caller's stack
   before its fields are used. */
static void read_desc(param_id_t id, param_desc_t* d) { memcpy_P(d, &param_table[id], sizeof *d); }

static uint16_t image_crc(const settings_image_t* img) {
  return crc16_ccitt_update(0xFFFF, (const uint8_t*)img, offsetof(settings_image_t, crc));
}

/* Clearing everything first means that only flags whose default is on need their bit set. */
void params_defaults(void) {
  memset(&current, 0, sizeof current);
  current.magic = SETTINGS_MAGIC;
  current.version = SETTINGS_VERSION;
  for (uint8_t i = 0; i < PARAM_COUNT; i++) {
    param_desc_t d;
    read_desc((param_id_t)i, &d);
    switch (d.type) {
    case PT_FLOAT:
      current.values[i].f = d.def;
      break;
    case PT_UINT:
      current.values[i].i = (int32_t)d.def;
      break;
    case PT_FLAG:
      /* A flag is kept twice, as a bit in the flag word and as 0 or 1 in its value slot;
         params_set_text updates both as well. */
      if (d.def != 0.0f)
        current.flags.raw |= (uint8_t)(1u << d.bit);
      current.values[i].i = d.def != 0.0f;
      break;
    }
  }
}

/* Reads into a local image, so a failed load leaves the current settings untouched. An erased
   EEPROM reads as 0xFF bytes, fails the magic test and counts as blank rather than corrupt. */
params_status_t params_load(void) {
  settings_image_t img;
  eeprom_read_block(&img, &ee_settings, sizeof img);
  if (img.magic != SETTINGS_MAGIC || img.version != SETTINGS_VERSION)
    return PARAMS_BLANK;
  if (img.crc != image_crc(&img))
    return PARAMS_CORRUPT;
  current = img;
  return PARAMS_OK;
}

void params_save(size_t* bytes, uint16_t* crc) {
  /* Must come before the write, as the CRC is stored as part of the block. */
  current.crc = image_crc(&current);
  /* Only bytes that differ are written: EEPROM cells wear out. */
  eeprom_update_block(&current, &ee_settings, sizeof current);
  if (bytes)
    *bytes = offsetof(settings_image_t, crc);
  if (crc)
    *crc = current.crc;
}

/* The load status is returned even when the defaults take over, so the caller can tell why. The
   defaults stay in RAM until params_save is called. */
params_status_t params_init(void) {
  params_status_t st = params_load();
  if (st != PARAMS_OK)
    params_defaults();
  return st;
}

int8_t params_find(const char* name) {
  for (uint8_t i = 0; i < PARAM_COUNT; i++) {
    if (strcasecmp_P(name, param_table[i].name) == 0)
      return (int8_t)i;
  }
  return -1;
}

const char* params_name(param_id_t id, char* buf) {
  strcpy_P(buf, param_table[id].name);
  return buf;
}

/* The pointer itself lies in flash and so does the text it points to, so the result needs the _P
   string functions. */
const char* params_help_P(param_id_t id) { return (PGM_P)pgm_read_ptr(&param_table[id].help); }

/* LEN must be at least 1, because the last byte of the buffer is written as the terminator. */
void params_format(param_id_t id, char* buf, uint8_t len) {
  param_desc_t d;
  read_desc(id, &d);
  switch (d.type) {
  case PT_FLOAT: {
    /* Four decimals are more than the limits need; trailing zeros are dropped. */
    char num[16];
    snprintf_P(num, sizeof num, PSTR("%.4f"), current.values[id].f);
    char* end = num + strlen(num);
    /* Zeros are removed only while the text has a point, which protects those of whole numbers:
       "60.0000" shrinks to "60." and then loses the point, giving "60". */
    while (end > num + 1 && end[-1] == '0' && strchr(num, '.'))
      *--end = '\0';
    if (end > num && end[-1] == '.')
      *--end = '\0';
    /* strncpy adds no terminator when the text fills the buffer, hence the next line. */
    strncpy(buf, num, len);
    buf[len - 1] = '\0';
    break;
  }
  case PT_UINT:
    snprintf_P(buf, len, PSTR("%" PRId32), current.values[id].i);
    break;
  case PT_FLAG:
    strncpy_P(buf, (current.flags.raw >> d.bit) & 1 ? PSTR("on") : PSTR("off"), len);
    buf[len - 1] = '\0';
    break;
  }
}

/* Each case stores only after its checks pass, so a rejected text leaves the old value in place.
   Only RAM changes here. */
params_status_t params_set_text(param_id_t id, const char* text) {
  param_desc_t d;
  read_desc(id, &d);
  switch (d.type) {
  case PT_FLOAT: {
    float v;
    /* Comparisons with NaN are false, so it would slip through the limit test below. */
    if (parse_float(text, &v) != PARSE_OK || isnan(v))
      return PARAMS_BAD_VALUE;
    if (v < d.min || v > d.max)
      return PARAMS_RANGE;
    current.values[id].f = v;
    break;
  }
  case PT_UINT: {
    uint32_t v;
    /* A negative number or one too big for 32 bits also reports a range error; for "delay", both
       "-1" and "17" do. */
    parse_status_t st = parse_uint_range(text, (uint32_t)d.min, (uint32_t)d.max, &v);
    if (st == PARSE_RANGE)
      return PARAMS_RANGE;
    if (st != PARSE_OK)
      return PARAMS_BAD_VALUE;
    current.values[id].i = (int32_t)v;
    break;
  }
  case PT_FLAG: {
    int8_t b = parse_bool(text);
    if (b < 0)
      return PARAMS_BAD_VALUE;
    /* For "verbose", bit 1, the mask is 0x02 and its complement 0xFD leaves the other flags alone. */
    uint8_t mask = (uint8_t)(1u << d.bit);
    if (b)
      current.flags.raw |= mask;
    else
      current.flags.raw &= (uint8_t)~mask;
    current.values[id].i = b;
    break;
  }
  }
  return PARAMS_OK;
}

/* Reads the float member of the union without checking the type, so it is meaningful only for
   PT_FLOAT ids. */
float params_float(param_id_t id) { return current.values[id].f; }

/* The narrowing loses nothing within the table's limits, whose largest integer maximum is 255. */
uint8_t params_uint(param_id_t id) { return (uint8_t)current.values[id].i; }

param_flags_t params_flags(void) { return current.flags.bits; }

static const char st_ok[] PROGMEM = "ok";
static const char st_unknown[] PROGMEM = "no such parameter";
static const char st_bad[] PROGMEM = "bad value";
static const char st_range[] PROGMEM = "value out of range";
static const char st_blank[] PROGMEM = "no saved settings";
static const char st_corrupt[] PROGMEM = "saved settings damaged";

/* Indexed by params_status_t, so the order must match that enum. */
static PGM_P const params_status_text[] PROGMEM = {
    st_ok, st_unknown, st_bad, st_range, st_blank, st_corrupt,
};

/* There is no bounds check: the status must be one of the enum's values. */
const char* params_status_P(params_status_t status) {
  return (PGM_P)pgm_read_ptr(&params_status_text[status]);
}
