/*
 * Defines the checksum input, its byte count, and a sum of squares kept modulo 65536.
 */
#include "table.h"

const uint8_t table[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 250, 251};
const uint8_t table_length = sizeof table;

uint16_t sum_of_squares(uint8_t n) {
  uint16_t sum = 0;
  for (uint8_t i = 1; i <= n; ++i)
    sum += (uint16_t)i * i;
  return sum;
}
