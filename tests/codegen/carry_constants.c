// Additions in parts whose constant parts are known only after the parts are split: the carry
// of the lower parts must reach the higher ones (AVR's subtract-immediate instructions take
// and leave a borrow, not a carry). Division by -65536 truncated to a byte adds a carry into
// a constant 0; a 32-bit add whose low half is a constant carries out of that constant.
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// expect: quotients 244 12 0 255 1
// expect: sums 13368004 13348004 00008004 00000004
// expect: bytes 1304 0204 0004
// expect: wide 0000000100000004 0000000000000005
#include <stdint.h>

#include "support.h"

__attribute__((noinline)) uint8_t quotient_byte(int32_t a) { return (uint8_t)(a / -65536L); }

__attribute__((noinline)) uint32_t add_low_constant(uint32_t x, uint16_t y) {
  return x + (((uint32_t)y << 16) | 0x8005);
}

__attribute__((noinline)) uint16_t add_low_byte_constant(uint16_t x, uint8_t y) {
  return x + (uint16_t)((uint16_t)y << 8 | 0x05);
}

__attribute__((noinline)) uint64_t add_low_word_constant(uint64_t x, uint32_t y) {
  return x + (((uint64_t)y << 32) | 0x5);
}

static volatile int32_t dividends[] = {-16003489L, -786432L, 65535L, 65536L, -65536L};
static volatile uint32_t augends[] = {0x1234FFFFUL, 0x1233FFFFUL, 0xFFFFFFFFUL, 0xFFFF7FFFUL};
static volatile uint16_t addends[] = {0x0101, 0x0100, 0x0000, 0x0000};
static volatile uint16_t short_augends[] = {0x01FF, 0x00FF, 0xFFFF};
static volatile uint8_t short_addends[] = {0x11, 0x01, 0x00};
static volatile uint64_t wide_augends[] = {0xFFFFFFFFULL, 0};

int main(void) {
  console_stdout();
  printf("quotients");
  for (uint8_t i = 0; i < 5; i++)
    printf(" %u", quotient_byte(dividends[i]));
  printf("\nsums");
  for (uint8_t i = 0; i < 4; i++)
    printf(" %08lx", (unsigned long)add_low_constant(augends[i], addends[i]));
  printf("\nbytes");
  for (uint8_t i = 0; i < 3; i++)
    printf(" %04x", add_low_byte_constant(short_augends[i], short_addends[i]));
  printf("\nwide");
  for (uint8_t i = 0; i < 2; i++) {
    uint64_t s = add_low_word_constant(wide_augends[i], 0);
    printf(" %08lx%08lx", (unsigned long)(s >> 32), (unsigned long)s);
  }
  printf("\n");
  return 0;
}
