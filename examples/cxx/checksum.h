/* The C half of the example: a checksum that reports back to C++. */
#ifndef EXAMPLES_CXX_CHECKSUM_H
#define EXAMPLES_CXX_CHECKSUM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void send_checksum(const uint8_t* data, uint8_t length);
void report_checksum(uint16_t sum); /* defined in C++ */

#ifdef __cplusplus
}
#endif

#endif
