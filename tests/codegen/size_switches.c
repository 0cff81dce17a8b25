// The size switches of AVR makefiles take effect: -mshort-calls calls with rcall,
// -fno-inline-small-functions keeps a small helper called from several places out of line
// (while a function declared inline and a local function called once are still inlined),
// -fno-tree-scev-cprop leaves a loop's final value to the loop instead of a multiplication,
// -fno-jump-tables dispatches a dense switch without a table; -fno-split-wide-types and
// -mstrict-X are accepted.
// devices: atmega328p atmega2560
// levels: -O1 -Os -O2
// flags: -mshort-calls -fno-inline-small-functions -fno-tree-scev-cprop -fno-jump-tables
// flags: -fno-split-wide-types -mstrict-X
// asm-lacks: main call
// asm-lacks: main lds
// asm-lacks: sum_of_sevens mul
// asm-lacks: dispatch ijmp
// asm-lacks: dispatch eijmp
// image-lacks: <called_once>:
// image-lacks: <hinted_twice>:
// expect: bytes 1 2 3 4 checksum 10
// expect: sevens 0 7 700
// expect: dispatch 10 21 32 43 54 65 76 87 0
#include <stdint.h>

#include "support.h"

volatile uint8_t received[4] = {1, 2, 3, 4};
volatile uint8_t next_byte;
volatile uint8_t dispatched;

// Small, and called from several places: stays one copy under -fno-inline-small-functions.
uint8_t getch(void) { return received[next_byte++ & 3]; }

static inline uint8_t hinted_twice(uint8_t a, uint8_t b) { return (uint8_t)(a + b); }

static uint8_t called_once(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return hinted_twice(hinted_twice(a, b), hinted_twice(c, d));
}

__attribute__((noinline)) uint16_t sum_of_sevens(uint16_t n) {
  uint16_t s = 0;
  for (uint16_t i = 0; i < n; i++)
    s += 7;
  return s;
}

__attribute__((noinline)) void dispatch(uint8_t x) {
  switch (x) {
  case 0:
    dispatched = 10;
    break;
  case 1:
    dispatched = 21;
    break;
  case 2:
    dispatched = 32;
    break;
  case 3:
    dispatched = 43;
    break;
  case 4:
    dispatched = 54;
    break;
  case 5:
    dispatched = 65;
    break;
  case 6:
    dispatched = 76;
    break;
  case 7:
    dispatched = 87;
    break;
  default:
    dispatched = 0;
    break;
  }
}

__attribute__((noinline)) void print_dispatch(void) {
  printf("dispatch");
  for (uint8_t i = 0; i < 9; i++) {
    dispatch(i);
    printf(" %u", dispatched);
  }
  printf("\n");
}

int main(void) {
  console_stdout();
  uint8_t a = getch();
  uint8_t b = getch();
  uint8_t c = getch();
  uint8_t d = getch();
  printf("bytes %u %u %u %u checksum %u\n", a, b, c, d, called_once(a, b, c, d));
  printf("sevens %u %u %u\n", sum_of_sevens(0), sum_of_sevens(1), sum_of_sevens(100));
  print_dispatch();
  return 0;
}
