/* A program of several C and assembler files: a checksum routine in assembler (checksum.S),
   a table in its own C file (table.c), and this file, which prints the results through the
   simulator's console.
     avr-tern -mmcu=atmega328p -Os -I../common -o multi.elf main.c table.c checksum.S */
#include <stdint.h>

#include "console.h"
#include "table.h"

CONSOLE_ANNOUNCE();

/* In checksum.S: the sum of `length` bytes, and their exclusive or in the high byte. */
uint16_t checksum(const uint8_t* bytes, uint8_t length);

int main(void) {
  uint16_t sum = checksum(table, table_length);
  console_puts("multifile: checksum ");
  console_hex((uint8_t)(sum >> 8));
  console_hex((uint8_t)sum);
  console_puts(", squares ");
  console_unsigned(sum_of_squares(table_length));
  console_puts("\n");
  return 0;
}
