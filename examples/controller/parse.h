/* Parsing of command lines: splitting into words and reading numbers. Nothing here allocates;
   words point into the line, which is modified in place. */
#ifndef CONTROLLER_PARSE_H
#define CONTROLLER_PARSE_H

#include <stdint.h>

typedef enum {
  PARSE_OK = 0,
  PARSE_EMPTY,    /* no digits */
  PARSE_SYNTAX,   /* characters that do not belong to a number */
  PARSE_RANGE,    /* the value does not fit */
  PARSE_TOO_MANY, /* more words than the caller has room for */
  PARSE_UNCLOSED, /* a quote that is not closed */
} parse_status_t;

/* Splits LINE into at most MAX words at blanks. A word in double quotes may hold blanks, and
   \" \\ \n \t and \xHH inside it are escapes. Returns the number of words, or a negative
   parse_status_t. */
int8_t parse_split(char* line, char** words, uint8_t max);

/* A signed integer: optional sign, then decimal digits, 0x and hex digits, or 0b and binary
   digits; '_' may separate digits. */
parse_status_t parse_int32(const char* s, int32_t* out);

/* An unsigned integer in [MIN, MAX]. */
parse_status_t parse_uint_range(const char* s, uint32_t min, uint32_t max, uint32_t* out);

/* A decimal number with optional fraction and exponent ("-12.5e-3"), as float. Digits past
   the ninth significant one only count in the exponent, so the result is the same wherever
   float arithmetic is IEEE single precision. */
parse_status_t parse_float(const char* s, float* out);

/* 1 for "on", "yes", "true", "1"; 0 for "off", "no", "false", "0"; -1 otherwise. */
int8_t parse_bool(const char* s);

/* Text for a status, in flash. */
const char* parse_status_P(parse_status_t status);

#endif
