// "m" operands: one at a constant address (a global, an element of a global array, an I/O
// register) is that address, as lds and sts take it, and needs no pointer register, even with
// Y and Z clobbered; one on the stack is Y with its displacement, one through a pointer its
// pointer register, with the displacement of an element at every level (at -O0 too, where the
// pointer is loaded from its stack slot).
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// expect: globals 17 17 array 5 5 io 66 local 9 pointer 23 displaced 24 element 24
// asm-lacks: copy_globals movw
// asm-lacks: copy_globals ldi
// asm-lacks: copy_elements movw
// asm-lacks: copy_elements ldi
#include <avr/io.h>

#include "support.h"

volatile unsigned char a = 17, b;
volatile unsigned char arr[4] = {1, 2, 5, 0};

__attribute__((noinline)) void copy_globals(void) {
  __asm__ volatile("lds __tmp_reg__, %0\n\tsts %1, __tmp_reg__" : : "m"(a), "m"(b));
}

__attribute__((noinline)) void copy_elements(void) {
  __asm__ volatile("lds __tmp_reg__, %1\n\tsts %0, __tmp_reg__" : "=m"(arr[3]) : "m"(arr[2]));
}

// The register is reached by its data address while every pointer register is taken.
__attribute__((noinline)) void set_register(unsigned char v) {
  __asm__ volatile("sts %0, %1" : "=m"(GPIOR1) : "r"(v) : "r26", "r27", "r28", "r29", "r30", "r31");
}

__attribute__((noinline)) unsigned char read_local(unsigned char v) {
  volatile unsigned char x = v;
  unsigned char r;
  __asm__ volatile("ldd %0, %1" : "=r"(r) : "m"(x));
  return r;
}

__attribute__((noinline)) unsigned char read_through(const volatile unsigned char* p) {
  unsigned char r;
  __asm__ volatile("ld %0, %1" : "=r"(r) : "m"(*p));
  return r;
}

__attribute__((noinline)) unsigned char read_element(const volatile unsigned char* p) {
  unsigned char r;
  __asm__ volatile("ldd %0, %1" : "=r"(r) : "m"(p[2]));
  return r;
}

volatile unsigned char cells[3] = {23, 0, 24};

int main(void) {
  console_stdout();
  copy_globals();
  copy_elements();
  set_register(66);
  printf("globals %d %d array %d %d io %d local %d pointer %d displaced %d element %d\n", a, b,
         arr[2], arr[3], GPIOR1, read_local(9), read_through(cells), read_through(cells + 2),
         read_element(cells));
  return 0;
}
