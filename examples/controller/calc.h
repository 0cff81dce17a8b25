/* A reverse-Polish calculator over float: "3 4 + 2 *" is 14. */
#ifndef CONTROLLER_CALC_H
#define CONTROLLER_CALC_H

#include <stdint.h>

typedef enum {
  CALC_OK = 0,
  CALC_UNDERFLOW, /* an operator without enough operands */
  CALC_LEFTOVER,  /* more than one value left at the end */
  CALC_BAD_TOKEN,
  CALC_DOMAIN, /* e.g. the root of a negative number */
  CALC_EMPTY,
} calc_status_t;

/* Evaluates the N words; the value in *RESULT, and in *BAD the index of the word that
   failed. */
calc_status_t calc_eval(uint8_t n, char** words, float* result, uint8_t* bad);

const char* calc_status_P(calc_status_t status);

/* Prints the operators the calculator knows. */
void calc_print_operators(void);

#endif
