// Checksums as firmware computes them over a received frame: the 1-Wire CRC-8, the CCITT
// CRC-16 of XMODEM and SD cards, and the CRC-32 of Ethernet and zip, each bit by bit.
// devices: atmega328p attiny85
// expect: crc8 0088
// expect: crc16 a033
// expect: crc32-hi 6b1d
// expect: crc32-lo 2586
#include <stddef.h>

#include "bench.h"

static uint8_t frame[64];

uint8_t crc8_update(uint8_t crc, uint8_t data) {
  crc ^= data;
  for (uint8_t i = 0; i < 8; i++) {
    if (crc & 0x01)
      crc = (crc >> 1) ^ 0x8C;
    else
      crc >>= 1;
  }
  return crc;
}

uint16_t crc16_ccitt_update(uint16_t crc, uint8_t data) {
  crc ^= (uint16_t)data << 8;
  for (uint8_t i = 0; i < 8; i++) {
    if (crc & 0x8000)
      crc = (crc << 1) ^ 0x1021;
    else
      crc <<= 1;
  }
  return crc;
}

uint32_t crc32_update(uint32_t crc, uint8_t data) {
  crc ^= data;
  for (uint8_t i = 0; i < 8; i++)
    crc = (crc >> 1) ^ (0xEDB88320UL & -(crc & 1));
  return crc;
}

uint8_t crc8(const uint8_t* p, size_t n) {
  uint8_t crc = 0;
  while (n--)
    crc = crc8_update(crc, *p++);
  return crc;
}

uint16_t crc16(const uint8_t* p, size_t n) {
  uint16_t crc = 0;
  while (n--)
    crc = crc16_ccitt_update(crc, *p++);
  return crc;
}

uint32_t crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFUL;
  while (n--)
    crc = crc32_update(crc, *p++);
  return ~crc;
}

int main(void) {
  uint8_t x = 0x5a;
  for (uint8_t i = 0; i < sizeof frame; i++) {
    x = (uint8_t)(x * 13 + 7);
    frame[i] = x;
  }
  size_t n = OPAQUE(frame[0]) ? sizeof frame : 0;
  report("crc8", crc8(frame, n));
  report("crc16", crc16(frame, n));
  uint32_t c = crc32(frame, n);
  report("crc32-hi", (uint16_t)(c >> 16));
  report("crc32-lo", (uint16_t)c);
  return 0;
}
