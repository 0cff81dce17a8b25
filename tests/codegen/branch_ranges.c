// Branches at the edges of their reach: rjmp reaches 2047 words ahead and 2048 back of the
// word after it, the conditional branches 63 ahead and 64 back; a branch that reaches no
// further must be replaced by one that does. Loops and skips over runs of nops of every size
// around those edges put the back and forward branches of each level at the exact limit and
// one word beyond it (the link fails on a branch out of reach).
// devices: atmega2560
// levels: -O0 -O1 -Os -O2
// expect: far loops 29 of 29
// expect: near loops 21 of 21, skips 21 of 21
#include "support.h"

// Sizes in bytes of the runs of nops: around 4096 and around 128.
#define FAR_SIZES(X) \
  X(4040) X(4042) X(4044) X(4046) X(4048) X(4050) X(4052) X(4054) X(4056) X(4058) X(4060) X(4062) \
  X(4064) X(4066) X(4068) X(4070) X(4072) X(4074) X(4076) X(4078) X(4080) X(4082) X(4084) X(4086) \
  X(4088) X(4090) X(4092) X(4094) X(4096)
#define NEAR_SIZES(X) \
  X(100) X(102) X(104) X(106) X(108) X(110) X(112) X(114) X(116) X(118) X(120) X(122) \
  X(124) X(126) X(128) X(130) X(132) X(134) X(136) X(138) X(140)

// A loop over SIZE bytes of nops: returns 0 + 1 + ... + (n - 1).
#define LOOP(SIZE)                                                                                \
  __attribute__((noinline)) unsigned char loop_##SIZE(unsigned char n) {                          \
    unsigned char sum = 0;                                                                        \
    for (unsigned char i = 0; i < n; i++) {                                                       \
      __asm__ volatile(".space " #SIZE);                                                          \
      sum += i;                                                                                   \
    }                                                                                             \
    return sum;                                                                                   \
  }
// A branch forward over SIZE bytes of nops, taken for even x: returns x + 4 for odd x, else 1.
#define SKIP(SIZE)                                                                                \
  __attribute__((noinline)) unsigned char skip_##SIZE(unsigned char x) {                          \
    unsigned char r = 1;                                                                          \
    if (__builtin_expect(x & 1, 1)) {                                                             \
      __asm__ volatile(".space " #SIZE);                                                          \
      r = x + 4;                                                                                  \
    }                                                                                             \
    return r;                                                                                     \
  }
FAR_SIZES(LOOP)
NEAR_SIZES(LOOP)
NEAR_SIZES(SKIP)

volatile unsigned char three = 3, odd = 5, even = 6;

int main(void) {
  console_stdout();
  int far = 0, loops = 0, skips = 0;
#define COUNT(counter, call, result) counter += (call) == (result);
#define FAR(SIZE) COUNT(far, loop_##SIZE(three), 3)
#define NEAR(SIZE) COUNT(loops, loop_##SIZE(three), 3)
#define SKIPS(SIZE) COUNT(skips, skip_##SIZE(odd) + skip_##SIZE(even), 9 + 1)
  FAR_SIZES(FAR)
  NEAR_SIZES(NEAR)
  NEAR_SIZES(SKIPS)
  printf("far loops %d of 29\n", far);
  printf("near loops %d of 21, skips %d of 21\n", loops, skips);
  return 0;
}
