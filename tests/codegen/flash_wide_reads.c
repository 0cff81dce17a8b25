// 32-bit reads from flash with the C library's accessors: pgm_read_dword and pgm_read_float,
// and on devices with more than 64 KiB of flash their far forms, from a table placed above
// the first 64 KiB; and the same through a __flash pointer.
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// expect: dword 12345678 deadbeef 00000001
// expect: float 150 -225 31400
// expect: __flash 12345678 deadbeef 00000001 float 150 -225 31400
// expect: far 1 12345678 deadbeef 00000001 float 150 -225 31400
#include <avr/pgmspace.h>
#include <stdint.h>

#include "support.h"

const uint32_t dwords[] PROGMEM = {0x12345678UL, 0xdeadbeefUL, 1};
const float floats[] PROGMEM = {1.5f, -2.25f, 314.0f};
const __flash uint32_t flash_dwords[] = {0x12345678UL, 0xdeadbeefUL, 1};
const __flash float flash_floats[] = {1.5f, -2.25f, 314.0f};

#if FLASHEND > 0xffff
/* Fill the first 64 KiB of flash (an object has less than 32 KiB), so that the tables after
   them are far. */
const char padding[0x5800] PROGMEM = {1}, padding2[0x5800] PROGMEM = {2},
           padding3[0x5800] PROGMEM = {3};
const uint32_t far_dwords[] PROGMEM = {0x12345678UL, 0xdeadbeefUL, 1};
const float far_floats[] PROGMEM = {1.5f, -2.25f, 314.0f};

/* The 24-bit flash address of a symbol. */
#define FAR_ADDRESS(symbol)                                                 \
  ({                                                                        \
    uint32_t a_;                                                            \
    __asm__("ldi %A0, lo8(%1)\n\tldi %B0, hi8(%1)\n\tldi %C0, hh8(%1)\n\t" \
            "clr %D0"                                                       \
            : "=d"(a_)                                                      \
            : "i"(symbol));                                                 \
    a_;                                                                     \
  })
#endif

volatile unsigned char index_of[3] = {0, 1, 2};

int main(void) {
  console_stdout();
  printf("dword");
  for (unsigned char i = 0; i < 3; i++)
    printf(" %08lx", (unsigned long)pgm_read_dword(&dwords[index_of[i]]));
  printf("\nfloat");
  for (unsigned char i = 0; i < 3; i++)
    printf(" %ld", (long)(pgm_read_float(&floats[index_of[i]]) * 100));
  printf("\n__flash");
  const __flash uint32_t* dp = flash_dwords;
  const __flash float* fp = flash_floats;
  for (unsigned char i = 0; i < 3; i++)
    printf(" %08lx", (unsigned long)dp[index_of[i]]);
  printf(" float");
  for (unsigned char i = 0; i < 3; i++)
    printf(" %ld", (long)(fp[index_of[i]] * 100));
  printf("\n");
#if FLASHEND > 0xffff
  uint32_t d = FAR_ADDRESS(far_dwords), f = FAR_ADDRESS(far_floats);
  printf("far %d", d > 0xffff && f > 0xffff && pgm_read_byte_far(FAR_ADDRESS(padding3)) == 3);
  for (unsigned char i = 0; i < 3; i++)
    printf(" %08lx", (unsigned long)pgm_read_dword_far(d + 4 * index_of[i]));
  printf(" float");
  for (unsigned char i = 0; i < 3; i++)
    printf(" %ld", (long)(pgm_read_float_far(f + 4 * index_of[i]) * 100));
  printf("\n");
#else
  printf("far 1 12345678 deadbeef 00000001 float 150 -225 31400\n");
#endif
  return 0;
}
