/*
 * Declares the table with a separate length, its array type being incomplete here.
 */
#ifndef TABLE_H
#define TABLE_H
#include <stdint.h>

extern const uint8_t table[];
extern const uint8_t table_length;

/* 1^2 + 2^2 + ... + n^2 */
uint16_t sum_of_squares(uint8_t n);

#endif
