// Structs and unions of one, two and three bytes pass and return by value, in registers and
// (after the registers run out) on the stack, called directly and through a pointer.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O1 -Os -O2
// expect: one 65 -3 66 200
// expect: union 7 254 9
// expect: two 1 2 3 -4
// expect: three 10 20 30 60
// expect: mixed 5 65 1000 66 7 -1
// expect: stack 65 66 67 1 2 3 100000
// expect: pointer 90 91
#include "support.h"

struct one {
  char c;
};
struct sone {
  signed char c;
};
union byte {
  signed char s;
  unsigned char u;
};
struct two {
  signed char a, b;
};
struct three {
  unsigned char a, b, c;
};

// Volatile, so the values are read at run time and optimised builds cannot fold them into the
// calls below.
volatile char source = 'A';
volatile signed char minus = -3;
volatile long big = 100000;

__attribute__((noinline)) char take_one(struct one s) { return s.c; }
__attribute__((noinline)) struct one give_one(char c) {
  struct one s = {c};
  return s;
}
__attribute__((noinline)) int take_sone(struct sone s) { return s.c; }
// Changes only its own copy: the caller's struct keeps its value.
__attribute__((noinline)) struct one next_one(struct one s) {
  s.c++;
  return s;
}
__attribute__((noinline)) unsigned take_byte(union byte b) { return b.u; }
__attribute__((noinline)) union byte give_byte(unsigned char u) {
  union byte b;
  b.u = u;
  return b;
}
// Reads both bytes as signed: -3 and 12 give 9, where the unsigned view of the first would be 253.
__attribute__((noinline)) int sum_bytes(union byte x, union byte y) { return x.s + y.s; }
__attribute__((noinline)) struct two swap_two(struct two t) {
  struct two r = {t.b, t.a};
  return r;
}
__attribute__((noinline)) struct three sum_three(struct three t) {
  struct three r = {t.a, t.b, (unsigned char)(t.a + t.b + t.c)};
  return r;
}
// Narrow and wide arguments alternate, so one taken from the wrong place fails its comparison and
// 99 is returned instead of f.s.
__attribute__((noinline)) int mixed(char a, struct one b, int c, struct one d, char e,
                                    union byte f) {
  return a == 5 && b.c == 'A' && c == 1000 && d.c == 'B' && e == 7 ? f.s : 99;
}
// The four longs take 16 of the 18 bytes of argument registers (r25 down to r8), e takes the last
// pair, and f to i go on the stack.
__attribute__((noinline)) long stacked(long a, long b, long c, long d, struct one e, struct one f,
                                       struct one g, struct two h, struct three i) {
  printf("stack %d %d %d %d %d %d %ld\n", e.c, f.c, g.c, h.a, h.b, i.c, a + b + c + d);
  return i.a + i.b;
}

int main(void) {
  console_stdout();
  struct one s = {source};
  struct sone n = {minus};
  // The mask undoes sign extension: 200 in a signed char is -56, and -56 & 0xff is 200 again.
  printf("one %d %d %d %d\n", take_one(s), take_sone(n), next_one(s).c,
         give_one((char)200).c & 0xff);
  union byte x = give_byte(7);
  union byte y = {minus};
  union byte z = {12};
  printf("union %u %u %d\n", take_byte(x), take_byte(y) + 1, sum_bytes(y, z));
  struct two t = {2, 1};
  struct two u = swap_two(t);
  struct two v = {3, -4};
  // Swapping twice passes one call's result straight to the next and must restore 3 -4.
  struct two w = swap_two(swap_two(v));
  printf("two %d %d %d %d\n", u.a, u.b, w.a, w.b);
  struct three q = {10, 20, 30};
  struct three r = sum_three(q);
  // q.c is still 30 after the call; only r.c holds the sum, 60.
  printf("three %u %u %u %u\n", r.a, r.b, q.c, r.c);
  struct one b = {'A'}, d = {'B'};
  union byte f = {-1};
  printf("mixed %d %d %d %d %d %d\n", 5, b.c, 1000, d.c, 7, mixed(5, b, 1000, d, 7, f));
  struct one g = {'C'};
  struct two h = {1, 2};
  struct three i = {0, 0, 3};
  // The longs add up to big again, 99997 + 3 = 100000.
  stacked(big - 3, 1, 1, 1, b, d, g, h, i);
  // The volatile pointer is reloaded for each call, which keeps both calls indirect: 89 becomes
  // 90, then 91.
  struct one (*volatile fp)(struct one) = next_one;
  struct one p = {89};
  struct one p1 = fp(p);
  printf("pointer %d %d\n", p1.c, fp(p1).c);
  return 0;
}
