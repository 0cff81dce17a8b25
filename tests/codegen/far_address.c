// pgm_get_far_address() of the C library's <avr/pgmspace.h> and pgm_read_byte_far: a table
// placed above the first 64 KiB of flash, read through its 24-bit address.
// devices: atmega2560
// levels: -O0 -O1 -Os -O2
// expect: far 1 bytes 11 22 33 44 55 element 44
#include <avr/pgmspace.h>
#include <stdint.h>

#include "support.h"

/* Fill the first 64 KiB of flash (an object has less than 32 KiB), so that the table after
   them is far. */
const char padding[0x5800] PROGMEM = {1}, padding2[0x5800] PROGMEM = {2},
           padding3[0x5800] PROGMEM = {3};
const uint8_t far_bytes[] PROGMEM = {0x11, 0x22, 0x33, 0x44, 0x55};

volatile unsigned char count = 5;

int main(void) {
  console_stdout();
  uint_farptr_t table = pgm_get_far_address(far_bytes);
  printf("far %d bytes", table > 0xffff);
  for (unsigned char i = 0; i < count; i++)
    printf(" %02x", pgm_read_byte_far(table + i));
  printf(" element %02x\n", pgm_read_byte_far(pgm_get_far_address(far_bytes[3])));
  return 0;
}
