// A compare with zero right after the instruction that computed the value is left out: that
// instruction's flags are already in SREG. Only where the branch asks what it answers alike:
// dec and sub set the overflow flag where a compare with zero clears it, so after them only
// branches on zero and on the sign bit go without the compare; SREG written in between, or a
// store that may reach it, keeps the compare.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// asm-levels: -O1 -Os -O2
// asm-seq: count_down dec brne
// asm-seq: count_down16 sbiw brne
// asm-seq: count_down300 subi sbci brne
// asm-seq: bit_test andi
// asm-lacks: count_down cpi
// asm-lacks: count_down16 cpc
// asm-lacks: count_down300 cpc
// asm-lacks: bit_test cpi
// expect: count 5 3 1 0 3 1
// expect: bits 1 1 0
// expect: sign p p n n p
// expect: sreg 1 2 1 2
#include <avr/io.h>

#include "support.h"

volatile unsigned char sink;
volatile unsigned sink16;
volatile unsigned char in8[] = {5, 3, 1, 0, 0x10, 0x2f, 0xf0, 0x80};
volatile unsigned in16[] = {300, 900, 0, 1000};
volatile signed char ins[] = {1, -128, 0, -127, 127};

// dec, then a store to a variable (which cannot reach SREG), then the test of the count.
__attribute__((noinline)) unsigned char count_down(unsigned char n) {
  unsigned char k = 0;
  do {
    sink = n;
    ++k;
  } while (--n);
  return k;
}

// sbiw sets Z for the whole pair.
__attribute__((noinline)) unsigned count_down16(unsigned n) {
  unsigned k = 0;
  do {
    sink16 = n;
    ++k;
  } while (--n);
  return k;
}

// subi, sbci: sbci keeps Z only where it was set, so Z tells whether the pair is zero.
__attribute__((noinline)) unsigned count_down300(unsigned n) {
  unsigned k = 0;
  do {
    sink16 = n;
    ++k;
  } while ((n -= 300) != 0);
  return k;
}

__attribute__((noinline)) unsigned char bit_test(unsigned char v) {
  if (v & 0x10)
    sink = 1;
  else
    return 0;
  return 1;
}

// dec sets V on 0x80 -> 0x7f: "y < 0" must still read the sign of y, not N xor V.
__attribute__((noinline)) char dec_sign(signed char x) {
  signed char y = (signed char)(x - 1);
  if (y < 0)
    return 'n';
  return 'p';
}

// SREG written between the and and the test: the test must look at v again.
__attribute__((noinline)) unsigned char after_sreg_write(unsigned char a, unsigned char m,
                                                         unsigned char forced) {
  unsigned char v = a & m;
  SREG = forced;
  if (v == 0)
    return 2;
  return 1;
}

int main(void) {
  console_stdout();
  printf("count %u %u %u %u", count_down(in8[0]), count_down16(in16[0] - 297),
         count_down(in8[2]), count_down(in8[3]));
  printf(" %u %u\n", count_down300(in16[1]), count_down300(in16[0]));
  printf("bits %u %u %u\n", bit_test(in8[6]), bit_test(in8[4]), bit_test(in8[5]));
  printf("sign %c %c %c %c %c\n", dec_sign(ins[0]), dec_sign(ins[1]), dec_sign(ins[2]),
         dec_sign(ins[3]), dec_sign(ins[4]));
  printf("sreg %u %u %u %u\n", after_sreg_write(in8[0], in8[0], 0x02),
         after_sreg_write(in8[0], in8[4], 0x00), after_sreg_write(in8[1], 0xff, 0x00),
         after_sreg_write(in8[3], 0xff, 0x00));
  return 0;
}
