/* In the run-time copy of Csmith's csmith.h, in place of its table-driven CRC-32: the same
   checksum computed bit by bit, without the 1 KB table in RAM (half of an atmega328p's). */
static uint32_t crc32_context = 0xFFFFFFFFUL;

static void crc32_gentab(void) {}

static void crc32_byte(uint8_t b) {
  uint8_t bit;
  crc32_context ^= b;
  for (bit = 0; bit < 8; bit++)
    crc32_context = (crc32_context >> 1) ^ (0xEDB88320UL & -(crc32_context & 1));
}
