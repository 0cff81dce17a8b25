// Variable-length arrays and alloca lie wholly above the stack pointer, which addresses the
// next free byte: calls made while they live (with arguments in registers or on the stack)
// leave their contents alone.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// expect: digits 1 3 0
// expect: sum 4 first 1 last 0
// expect: stack 100005 7 123456 1 3 0
// expect: alloca 10 20 30 40 aligned 0
// expect: nested 5 4 3 2 1 5 4 3 2 1
// expect: late 100005 7 123456 b 2 1 0
// expect: incoming 1 2 3 4 305419896 1 4 305419897
#include <alloca.h>
#include <stdint.h>

#include "support.h"

volatile unsigned value = 130;
volatile long g1 = 100005, g2 = 7, g3 = 123456;

__attribute__((noinline)) unsigned sum(const unsigned char* p, unsigned char n) {
  unsigned s = 0;
  for (unsigned char i = 0; i < n; i++)
    s += p[i] - '0';
  return s;
}

__attribute__((noinline)) void digits(unsigned v, unsigned char count) {
  unsigned char buf[count];
  for (unsigned char i = count; i-- > 0;) {
    buf[i] = '0' + v % 10;
    v /= 10;
  }
  printf("digits");
  for (unsigned char i = 0; i < count; i++)
    printf(" %c", buf[i]);
  printf("\n");
  unsigned s = sum(buf, count);
  printf("sum %u first %c last %c\n", s, buf[0], buf[count - 1]);
  /* More than 18 bytes of arguments: the call's stack space is made below the array. */
  printf("stack %ld %ld %ld %c %c %c\n", g1, g2, g3, buf[0], buf[1], buf[2]);
}

__attribute__((noinline)) void with_alloca(unsigned char n) {
  int* a = alloca(n * sizeof(int));
  for (unsigned char i = 0; i < n; i++)
    a[i] = (i + 1) * 10;
  long* b = __builtin_alloca_with_align(3 * sizeof(long), 32);
  b[0] = 1;
  printf("alloca %d %d %d %d aligned %u\n", a[0], a[1], a[2], a[3], (unsigned)((uintptr_t)b & 3));
}

__attribute__((noinline)) void nested(unsigned char n) {
  unsigned char outer[n];
  for (unsigned char i = 0; i < n; i++)
    outer[i] = n - i;
  for (unsigned char round = 0; round < 2; round++) {
    unsigned char inner[n];
    for (unsigned char i = 0; i < n; i++)
      inner[i] = outer[i];
    printf(round ? " %u %u %u %u %u" : "nested %u %u %u %u %u", inner[0], inner[1], inner[2],
           inner[3], inner[4]);
  }
  printf("\n");
}

/* The call comes before the array in the code, and one argument is chosen by a branch. */
__attribute__((noinline)) void late(unsigned char n, unsigned char k) {
  printf("late %ld %ld %ld %s", g1, g2, g3, k ? "a" : "b");
  unsigned char buf[n];
  for (unsigned char i = 0; i < n; i++)
    buf[i] = '0' + n - 1 - i;
  unsigned s = sum(buf, n);
  printf(" %u %c %c\n", s - 1, buf[1], buf[n - 1]);
}

/* Arguments that come on the stack are read beside an array made at run time. */
__attribute__((noinline)) long incoming(long a, long b, long c, long d, long e, unsigned char n) {
  unsigned char buf[n];
  for (unsigned char i = 0; i < n; i++)
    buf[i] = i + 1;
  printf("incoming %ld %ld %ld %ld %ld %u %u", a, b, c, d, e, buf[0], buf[n - 1]);
  return e - a + buf[1];
}

int main(void) {
  console_stdout();
  digits(value, 3);
  with_alloca(4);
  nested(5);
  late(3, 0);
  printf(" %ld\n", incoming(1, 2, 3, 4, 0x12345678L, 4));
  return 0;
}
