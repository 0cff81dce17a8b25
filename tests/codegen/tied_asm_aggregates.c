// An inline-asm input tied to an output of another type of the same size, where one of the two
// is a struct or union of 1, 2 or 4 bytes: a boot loader's flash reader ties a union of a
// pointer and a word to the pointer in Z and reads with "lpm %0,Z+", the pointer advancing.
// devices: atmega328p atmega2560
// levels: -O0 -Os -O2
// flags: -Wall -Wextra -Werror
// expect: read Flash! +6
// expect: again ash +3
// expect: byte 42
// expect: long 0xedcba988
// expect: pair 0x12 0x34
// expect: truncated 50
#include <avr/pgmspace.h>
#include <stdint.h>

#include "support.h"

typedef union {
  uint8_t* bptr;
  uint16_t* wptr;
  uint16_t word;
  uint8_t bytes[2];
} addr16_t;

static const char message[] PROGMEM = "Flash!";

// Reads length bytes from flash at address, as the loader sends them back to its host.
__attribute__((noinline)) static void read_flash(addr16_t address, uint8_t length) {
  uint16_t start = address.word;
  do {
    uint8_t ch;
    __asm__("lpm %0,Z+" : "=r"(ch), "=z"(address.bptr) : "1"(address));
    putchar(ch);
  } while (--length);
  printf(" +%u\n", address.word - start);
}

struct one {
  uint8_t v;
};
union four {
  uint32_t l;
  uint8_t b[4];
};
struct pair {
  uint8_t lo, hi;
};

volatile uint8_t byte_source = 41;
volatile uint32_t long_source = 0x12345678;
volatile uint16_t word_source = 0x1234;
uint8_t cell = 6;

int main(void) {
  console_stdout();
  addr16_t a;
  a.bptr = (uint8_t*)message;
  printf("read ");
  read_flash(a, 6);
  a.word += 2;
  printf("again ");
  read_flash(a, 3);

  struct one s = {byte_source};
  uint8_t r;
  __asm__("inc %0" : "=r"(r) : "0"(s));
  printf("byte %u\n", r);

  union four u;
  u.l = long_source;
  uint32_t l;
  __asm__("com %A0\n\tcom %B0\n\tcom %C0\n\tcom %D0\n\t"
          "subi %A0,lo8(-1)\n\tsbci %B0,hi8(-1)\n\tsbci %C0,hlo8(-1)\n\tsbci %D0,hhi8(-1)"
          : "=d"(l)
          : "0"(u));
  printf("long 0x%lx\n", (unsigned long)l);

  struct pair p;
  __asm__("mov __tmp_reg__,%A0\n\tmov %A0,%B0\n\tmov %B0,__tmp_reg__" : "=r"(p) : "0"(word_source));
  printf("pair 0x%x 0x%x\n", p.lo, p.hi);

  // A constant tied to a narrower output after such a tie is truncated to it (300 to 44).
  a.bptr = &cell;
  uint8_t* q;
  uint8_t c;
  __asm__("ld __tmp_reg__,Z\n\tadd %1,__tmp_reg__" : "=z"(q), "=r"(c) : "0"(a), "1"(300));
  printf("truncated %u\n", c + (q != &cell));
  return 0;
}
