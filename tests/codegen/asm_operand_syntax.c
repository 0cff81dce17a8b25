// Hand-written assembly in the syntax AVR sources use (asm_operand_syntax.S): what its
// operands evaluate to, and C variables named like registers that it reads and writes.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -Os
// sources: asm_operand_syntax.S
// expect: constants 7f f0 01 ff fe fb ed 35 0b 42 00 07
// expect: symbols x=42 r2 55
// expect: data fe 01 fe 7f 13 size 26
#include "support.h"

volatile unsigned char x = 41, r2 = 5;
void asm_constants(unsigned char* out);
unsigned char asm_symbols(void);
extern unsigned char asm_table[7];

int main(void) {
  console_stdout();
  unsigned char v[12];
  asm_constants(v);
  printf("constants");
  for (unsigned char i = 0; i < sizeof v; i++)
    printf(" %02x", v[i]);
  unsigned char r = asm_symbols();
  printf("\nsymbols x=%u r2 %02x\n", x, r);
  printf("data");
  for (unsigned char i = 0; i < 5; i++)
    printf(" %02x", asm_table[i]);
  printf(" size %u\n", asm_table[5] | asm_table[6] << 8);
  return 0;
}
