// Addresses in the program address space in static initialisers. A pointer to a variable in
// flash (__flash) holds its byte address, as the same pointer made in code does; a constant
// added to a function's address (as a byte pointer or an integer) adds to the function's word
// address (pm(f + 2k) for the linker), so a call through it, the constant taken away, arrives.
// (With a 3-byte PC such a sum is refused: refused_far_code_offsets.sh.) A __flash table of
// function pointers is in flash, where its reads look, even though it holds relocations, and
// a function read from it is called directly (at -O0 too, where Z both addresses the table and
// takes the function).
// devices: atmega328p atmega1284p
// levels: -O0 -O1 -Os -O2
// expect: flash h i 1 1
// expect: offsets 1 1 1 22 33
// expect: tables 22 33 33 22 32
#include <avr/pgmspace.h>
#include <stdint.h>

#include "support.h"

typedef int (*op)(int);

__attribute__((noinline)) int add2(int x) { return x + 2; }
__attribute__((noinline)) int add3(int x) { return x + 3; }

static const __flash char msg[] = "hi";
const __flash char* volatile msg_start = msg;
const __flash char* volatile msg_next = msg + 1;

volatile uintptr_t add2_plus_2 = (uintptr_t)add2 + 2;
const char* volatile add3_plus_1 = (const char*)add3 + 1;
volatile uintptr_t add3_minus_1 = (uintptr_t)add3 - 1;

const op progmem_table[] PROGMEM = {add2, add3};
const __flash op flash_table[] = {add3, add2};
const __flash op* volatile flash_table_pointer = flash_table;

volatile unsigned char index1 = 1;
volatile int ten = 10;

__attribute__((noinline)) const __flash char* flash_at(unsigned char i) { return msg + i; }
__attribute__((noinline)) op flash_entry(unsigned char i) { return flash_table_pointer[i]; }
__attribute__((noinline)) uintptr_t to_integer(op f) { return (uintptr_t)f; }
__attribute__((noinline)) op from_integer(uintptr_t u) { return (op)u; }

int main(void) {
  console_stdout();
  printf("flash %c %c %d %d\n", *msg_start, *msg_next, msg_start == flash_at(0),
         msg_next == flash_at(index1));
  printf("offsets %d %d %d %d %d\n", add2_plus_2 == to_integer(add2) + 2,
         (uintptr_t)add3_plus_1 == to_integer(add3) + 1, add3_minus_1 == to_integer(add3) - 1,
         from_integer(add2_plus_2 - 2)(ten + 10), from_integer((uintptr_t)add3_plus_1 - 1)(ten + 20));
  printf("tables %d %d %d %d %d\n", ((op)pgm_read_word(&progmem_table[0]))(ten + 10),
         ((op)pgm_read_word(&progmem_table[index1]))(ten + 20), flash_entry(0)(ten + 20),
         flash_entry(index1)(ten + 10), flash_table[index1](ten + 20));
  return 0;
}
