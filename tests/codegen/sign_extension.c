// Sign extension from 8, 16 and 32 bits to 16, 32 and 64 bits, and arithmetic right shifts
// that leave one or two bits of a byte, of negative and positive values.
// devices: atmega328p atmega1284p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// expect: top 0 ff 0 ff
// expect: 8>16 0005 ff80 007f ffff
// expect: 8>32 00000005 ffffff80 0000007f ffffffff
// expect: 8>64 00000000:00000005 ffffffff:ffffff80 00000000:0000007f ffffffff:ffffffff
// expect: 16>32 00001234 ffff8000 00007fff ffffffff
// expect: 16>64 00000000:00001234 ffffffff:ffff8000 00000000:00007fff ffffffff:ffffffff
// expect: 32>64 00000000:00000008 ffffffff:80000000 00000000:7fffffff ffffffff:fffffffe
// expect: sra8 ff fe 01 00
// expect: sra16 ffff fffe 0001 0000 fffc ffff ffff 0000
// expect: sra32 ffffffff fffffffe 00000001 00000000 fffffffe fffffffc 00000001 00000000
// expect: sra32b fffffffe fffffffc 00000000 00000001
#include <stdint.h>

#include "support.h"

volatile int8_t c8[4] = {5, -128, 127, -1};
volatile int16_t c16[4] = {0x1234, -32768, 32767, -1};
volatile int32_t c32[4] = {8, INT32_MIN, INT32_MAX, -2};
volatile int32_t g = 8, m = -8;
volatile int32_t s32[4] = {INT32_MIN, INT32_MIN / 2, INT32_MAX, INT32_MAX / 2};

__attribute__((noinline)) uint8_t top(uint64_t v) { return v >> 56; }

static void print64(int64_t v) {
  printf(" %08lx:%08lx", (unsigned long)((uint64_t)v >> 32), (unsigned long)v);
}

int main(void) {
  console_stdout();
  printf("top %x %x %x %x\n", top(g), top(m), top((int16_t)g), top((int8_t)m));
  printf("8>16");
  for (int i = 0; i < 4; i++)
    printf(" %04x", (uint16_t)(int16_t)c8[i]);
  printf("\n8>32");
  for (int i = 0; i < 4; i++)
    printf(" %08lx", (uint32_t)(int32_t)c8[i]);
  printf("\n8>64");
  for (int i = 0; i < 4; i++)
    print64(c8[i]);
  printf("\n16>32");
  for (int i = 0; i < 4; i++)
    printf(" %08lx", (uint32_t)(int32_t)c16[i]);
  printf("\n16>64");
  for (int i = 0; i < 4; i++)
    print64(c16[i]);
  printf("\n32>64");
  for (int i = 0; i < 4; i++)
    print64(c32[i]);
  printf("\nsra8 %02x %02x %02x %02x\n", (uint8_t)(c8[1] >> 7), (uint8_t)(c8[1] >> 6),
         (uint8_t)(c8[2] >> 6), (uint8_t)(c8[2] >> 7));
  printf("sra16 %04x %04x %04x %04x %04x %04x %04x %04x\n", (uint16_t)(c16[1] >> 15),
         (uint16_t)(c16[1] >> 14), (uint16_t)(c16[2] >> 14), (uint16_t)(c16[2] >> 15),
         (uint16_t)(c16[1] >> 13), (uint16_t)(c16[3] >> 15), (uint16_t)(c16[3] >> 14),
         (uint16_t)(c16[0] >> 14));
  printf("sra32 %08lx %08lx %08lx %08lx %08lx %08lx %08lx %08lx\n", (uint32_t)(c32[1] >> 31),
         (uint32_t)(c32[1] >> 30), (uint32_t)(c32[2] >> 30), (uint32_t)(c32[2] >> 31),
         (uint32_t)(s32[0] >> 30), (uint32_t)(s32[0] >> 29), (uint32_t)(s32[3] >> 29),
         (uint32_t)(s32[3] >> 31));
  printf("sra32b %08lx %08lx %08lx %08lx\n", (uint32_t)(s32[0] >> 23 >> 7),
         (uint32_t)(s32[1] >> 22 >> 6), (uint32_t)(s32[3] >> 30), (uint32_t)(s32[2] >> 30));
  return 0;
}
