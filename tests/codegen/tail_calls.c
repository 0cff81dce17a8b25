// A call that is the last thing a function does before its ret is a jump (jmp, or rjmp where
// calls are rcall): the callee returns to the caller's caller, with the same registers. A call
// with anything between it and the ret (the pops of saved registers, stack arguments given
// back, a frame released, a value changed) stays a call; an interrupt handler's reti stays.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// asm-levels: -Os -O2
// asm-lacks: add_one_twice ret
// asm-lacks: tick r?call
// asm-lacks: tick ret
// asm-lacks: widen r?call
// asm-lacks: widen ret
// expect: chain 7 9 1
// expect: wide 305419896 4294967295
// expect: ticks 3 6
// expect: kept 10 21 28
// expect: parity 1 0 1
#include <avr/interrupt.h>

#include "support.h"

volatile unsigned char ticks, bumps;
volatile unsigned char sink;

__attribute__((noinline)) unsigned char add_one(unsigned char x) { return x + 1; }

__attribute__((noinline)) unsigned char add_one_twice(unsigned char x) {
  return add_one(add_one(x));
}

__attribute__((noinline)) unsigned long make_wide(unsigned char k) {
  return k ? 0x12345678UL : 0xffffffffUL;
}

// The 32-bit result passes through in r22-r25.
__attribute__((noinline)) unsigned long widen(unsigned char k) {
  sink = k;
  return make_wide(k);
}

__attribute__((noinline)) void bump(void) { bumps += 2; }

__attribute__((noinline)) void tick(void) {
  ++ticks;
  bump();
}

__attribute__((noinline)) unsigned char sum(const unsigned char* p, unsigned char n) {
  unsigned char s = 0;
  while (n--)
    s += *p++;
  return s;
}

// The local array's frame is released after the call: it stays a call.
__attribute__((noinline)) unsigned char sum_of_local(unsigned char k) {
  volatile unsigned char local[4] = {k, k + 1, k + 2, k + 3};
  return sum((const unsigned char*)local, 4);
}

__attribute__((noinline)) unsigned char nine(long a, long b, long c, long d, long e,
                                             unsigned char f, unsigned char g) {
  return (unsigned char)(a + b + c + d + e) + f + g;
}

// The last arguments are passed on the stack and given back after the call.
__attribute__((noinline)) unsigned char with_stack_arguments(unsigned char k) {
  return nine(k, k + 1, k + 2, k + 3, k + 4, k + 5, k + 6);
}

__attribute__((noinline)) unsigned char is_odd(unsigned char n);

// Each call of the pair is a jump at -Os: the stack does not grow with n.
__attribute__((noinline)) unsigned char is_even(unsigned char n) { return n ? is_odd(n - 1) : 1; }

__attribute__((noinline)) unsigned char is_odd(unsigned char n) { return n ? is_even(n - 1) : 0; }

// An interrupt handler ends in reti, which no call may stand for.
ISR(INT0_vect) { tick(); }

int main(void) {
  console_stdout();
  printf("chain %u %u %u\n", add_one_twice(5), add_one_twice(7), add_one_twice(255));
  printf("wide %lu %lu\n", widen(1), widen(0));
  tick();
  tick();
  INT0_vect();
  printf("ticks %u %u\n", ticks, bumps);
  printf("kept %u %u %u\n", sum_of_local(1), with_stack_arguments(0), with_stack_arguments(1));
  printf("parity %u %u %u\n", is_even(20), is_even(11), is_odd(9));
  return 0;
}
