/* Checksums over byte buffers: the CRCs of serial protocols and sensors, and two sums. */
#ifndef CONTROLLER_CRC_H
#define CONTROLLER_CRC_H

#include <stddef.h>
#include <stdint.h>

/* CRC-16, polynomial 0x1021, not reflected; start with 0xFFFF for the "CCITT-FALSE" variant,
   with 0 for XMODEM. Table-driven, the table in flash. */
uint16_t crc16_ccitt_update(uint16_t crc, const uint8_t* data, size_t n);
/* The same CRC one bit at a time, without the table. */
uint16_t crc16_ccitt_bitwise(uint16_t crc, const uint8_t* data, size_t n);

/* CRC-8 of 1-Wire devices: polynomial 0x31 reflected (0x8C), start 0. Table in flash. */
uint8_t crc8_maxim(const uint8_t* data, size_t n);

/* CRC-32 of Ethernet and zip: reflected 0xEDB88320, start and final xor 0xFFFFFFFF. */
uint32_t crc32_update(uint32_t crc, const uint8_t* data, size_t n);
uint32_t crc32(const uint8_t* data, size_t n);

uint16_t fletcher16(const uint8_t* data, size_t n);
uint32_t adler32(const uint8_t* data, size_t n);

/* A checksum algorithm by name, for the command line. */
typedef enum {
  SUM_CRC16,
  SUM_XMODEM,
  SUM_CRC8,
  SUM_CRC32,
  SUM_FLETCHER,
  SUM_ADLER,
  SUM_COUNT
} sum_kind_t;

/* The kind named NAME (case ignored), or SUM_COUNT for none. */
sum_kind_t sum_find(const char* name);
/* The name of KIND, in flash. */
const char* sum_name_P(sum_kind_t kind);
/* The checksum KIND of the buffer, widened to 32 bits; its width in hex digits in *DIGITS. */
uint32_t sum_compute(sum_kind_t kind, const uint8_t* data, size_t n, uint8_t* digits);

#endif
