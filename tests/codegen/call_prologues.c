// -mcall-prologues: functions save and restore registers through libtern's __prologue_saves__
// and __epilogue_restores__, entered part of the way in to save the last N of r2 ... r17, r28,
// r29. changed_registers (call_prologues.S) calls a function with known values in those
// registers and reports the ones it did not keep, and a stack pointer not put back; the rest
// checks values through frames laid out by the helpers: stack and variadic arguments (found
// above the helper's pushes), recursion, a variable-length array, 64-bit results.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// flags: -mcall-prologues
// sources: call_prologues.S
// asm-lacks: keep_all push
// asm-lacks: keep_all pop
// asm-lacks: keep_all_without_frame push
// asm-lacks: keep_from_r10 push
// asm-lacks: mix push
// asm-lacks: mix pop
// expect: kept 0 0 0 0 0 0 0
// expect: mix 1153679973
// expect: fifth 305419895 -1234567
// expect: vsum 600006 -5
// expect: digits 1 3 0 sum 4
// expect: wide 1122334455667788 fedcba9876543210
// expect: table 45 135
#include <stdarg.h>
#include <stdint.h>

#include "support.h"

uint32_t changed_registers(void (*fn)(void));

volatile unsigned char count = 8, depth = 5, flag = 1, sink;
volatile unsigned value = 130;

#define CLEAR(n) "clr r" #n "\n\t"
#define CLEAR_R2_TO_R9 CLEAR(2) CLEAR(3) CLEAR(4) CLEAR(5) CLEAR(6) CLEAR(7) CLEAR(8) CLEAR(9)
#define CLEAR_R10_TO_R17                                                                       \
  CLEAR(10) CLEAR(11) CLEAR(12) CLEAR(13) CLEAR(14) CLEAR(15) CLEAR(16) CLEAR(17)
#define R2_TO_R9 "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"
#define R10_TO_R17 "r10", "r11", "r12", "r13", "r14", "r15", "r16", "r17"

// Every register saved, with a frame.
__attribute__((noinline)) void keep_all(void) {
  volatile unsigned char buf[8];
  for (unsigned char i = 0; i < count; i++)
    buf[i] = i;
  __asm__ volatile(CLEAR_R2_TO_R9 CLEAR_R10_TO_R17 ::: R2_TO_R9, R10_TO_R17);
  sink = buf[3];
}

// Every register saved, no frame: Y is the function's own until its epilogue.
__attribute__((noinline)) void keep_all_without_frame(void) {
  __asm__ volatile(CLEAR_R2_TO_R9 CLEAR_R10_TO_R17 "ldi r28, 1\n\tldi r29, 2" ::: R2_TO_R9,
                   R10_TO_R17, "r28", "r29");
}

// r10 and r16 used: r10 ... r17 saved, the helpers' suffix.
__attribute__((noinline)) void keep_from_r10(void) {
  volatile unsigned char buf[4];
  buf[count & 3] = 1;
  __asm__ volatile(CLEAR(10) CLEAR(16)::: "r10", "r16");
  sink = buf[0];
}

// One register and the frame pointer.
__attribute__((noinline)) void keep_r17(void) {
  volatile unsigned char buf[70];  // beyond ADIW's reach
  buf[count] = 2;
  __asm__ volatile(CLEAR(17)::: "r17");
  sink = buf[8];
}

// Several returns, each through the epilogue's helper.
__attribute__((noinline)) void keep_two_returns(void) {
  volatile unsigned char buf[4];
  buf[1] = flag;
  __asm__ volatile(CLEAR(4) CLEAR(12)::: "r4", "r12");
  if (buf[1]) {
    sink = 1;
    return;
  }
  __asm__ volatile(CLEAR(5)::: "r5");
  sink = 2;
}

// A variable-length array: SP is below it at the return.
__attribute__((noinline)) void keep_vla(void) {
  unsigned char vla[count];
  for (unsigned char i = 0; i < count; i++)
    vla[i] = i;
  __asm__ volatile(CLEAR(6) CLEAR(14)::: "r6", "r14");
  sink = vla[count - 1];
}

// Nothing to save: a plain return.
__attribute__((noinline)) void keep_nothing(void) { sink = count; }

// Recursion with values live across the call (not deep: attiny85 has 512 bytes of RAM).
__attribute__((noinline)) uint32_t mix(unsigned char depth, uint32_t a, uint32_t b) {
  if (depth == 0)
    return a ^ b;
  uint32_t c = a * 3 + b, e = b * 5 + a, f = a ^ (b << 3);
  uint32_t r = mix(depth - 1, c, e);
  return r + c - e + f;
}

// The fifth long is on the stack, above the saved registers.
__attribute__((noinline)) int32_t fifth(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  int32_t x = a * b + c, y = c * d - a, z = d ^ e;
  return e - a + (x - a * b - c) + (y - c * d + a) + (z ^ d ^ e);
}

__attribute__((noinline)) int32_t vsum(int n, ...) {
  va_list ap;
  int32_t s = 0;
  va_start(ap, n);
  while (n--)
    s += va_arg(ap, int32_t);
  va_end(ap);
  return s;
}

__attribute__((noinline)) unsigned digit_sum(const unsigned char* p, unsigned char n) {
  unsigned s = 0;
  for (unsigned char i = 0; i < n; i++)
    s += p[i] - '0';
  return s;
}

// Stores the digits of v in an array of its own size and prints them.
__attribute__((noinline)) void digits(unsigned v, unsigned char n) {
  unsigned char buf[n];
  for (unsigned char i = n; i-- > 0;) {
    buf[i] = '0' + v % 10;
    v /= 10;
  }
  printf("digits %c %c %c sum %u\n", buf[0], buf[1], buf[2], digit_sum(buf, n));
}

__attribute__((noinline)) uint64_t wide(uint64_t a, uint64_t b) { return (a ^ b) + (a & b); }

__attribute__((noinline)) int32_t add(int32_t a, int32_t b) { return a + b; }
__attribute__((noinline)) int32_t triple_sum(int32_t a, int32_t b) { return 3 * (a + b); }

int main(void) {
  console_stdout();
  void (*const keepers[])(void) = {keep_all,         keep_all_without_frame, keep_from_r10,
                                   keep_r17,         keep_two_returns,       keep_vla,
                                   keep_nothing};
  printf("kept");
  for (unsigned char i = 0; i < sizeof keepers / sizeof keepers[0]; i++)
    printf(" %lx", (unsigned long)changed_registers(keepers[i]));
  printf("\n");
  printf("mix %lu\n", (unsigned long)mix(depth, 123456789UL, 987654321UL));
  printf("fifth %ld %ld\n", (long)fifth(1, 2, 3, 4, 0x12345678L),
         (long)fifth(1234567, -3, 5, 7, 0));
  printf("vsum %ld %ld\n", (long)vsum(3, (int32_t)100001, (int32_t)200002, (int32_t)300003),
         (long)vsum(2, (int32_t)-2, (int32_t)-3));
  digits(value, 3);
  uint64_t w = wide(0x1122334455667788ULL, 0);
  uint64_t v = wide(0xfedcba9800000000ULL, 0x76543210ULL);
  printf("wide %08lx%08lx %08lx%08lx\n", (unsigned long)(w >> 32), (unsigned long)w,
         (unsigned long)(v >> 32), (unsigned long)v);
  int32_t (*const ops[])(int32_t, int32_t) = {add, triple_sum};
  printf("table %ld %ld\n", (long)ops[flag - 1](20, 25), (long)ops[flag](20, 25));
  return 0;
}
