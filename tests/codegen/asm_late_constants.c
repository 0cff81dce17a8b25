// Bit numbers and I/O addresses in hand-written assembly that are defined later in the file
// (asm_late_constants.S).
// devices: atmega328p atmega2560
// levels: -O0 -Os
// sources: asm_late_constants.S
// expect: late 83 00 a1
#include "support.h"

unsigned char late_bits(unsigned char v);
unsigned char late_port(void);

int main(void) {
  console_stdout();
  printf("late %02x %02x %02x\n", late_bits(0x24), late_bits(0x40), late_port());
  return 0;
}
