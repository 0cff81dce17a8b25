/* The arithmetic check of the reduced core's helpers, on a core the simulator has: the
   helpers are assembled from libtern's sources as for the reduced core (the same
   instructions, which run alike on every AVR core; run_e2e.sh checks that the code is the
   code of the avrtiny library) with their names prefixed by "tiny", and called through
   run_tiny_helper in that core's calling convention with the vectors of examples/arith:
   results in registers or where r25:r24 points, and the registers the callers keep unchanged.
   "tiny-arith: N checks, 0 failures" when all is well. */
#include <avr/pgmspace.h>
#include <stdint.h>
#include <string.h>

#include "console.h"

CONSOLE_ANNOUNCE();

#define ARITH_SMALL (FLASHEND < 0x2000)

struct vector {
  uint8_t op;
  uint64_t a, b, out1, out2;
};
#include "../arith/vectors.h"

void run_tiny_helper(void (*helper)(void), uint8_t image[16], const uint8_t* stack, uint8_t n);

extern void tiny__mulqi3(void), tiny__mulhi3(void), tiny__mulsi3(void), tiny__udivmodqi4(void),
    tiny__divmodqi4(void), tiny__udivmodhi4(void), tiny__divmodhi4(void),
    tiny__udivmodsi4(void), tiny__divmodsi4(void), tiny__muldi3(void), tiny__udivdi3(void),
    tiny__divdi3(void), tiny__umoddi3(void), tiny__moddi3(void), tiny__ashldi3(void),
    tiny__lshrdi3(void), tiny__ashrdi3(void);

/* How a helper takes its operands: REG in registers (a, b: first register), MEM with the
   result where r25:r24 points. A register of 0 means on the stack. */
enum { REG, MEM };
struct place {
  void (*helper)(void);
  uint8_t kind, a, a_len, b, b_len, out1, out1_len, out2, out2_len;
};
/* Indexed by the operation numbers of vectors.h; the mixed-width multiplications have no
   reduced-core helpers. */
static const struct place places[] PROGMEM = {
    [0] = {tiny__mulqi3, REG, 24, 1, 22, 1, 24, 1, 0, 0},
    [1] = {tiny__mulhi3, REG, 24, 2, 22, 2, 24, 2, 0, 0},
    [2] = {tiny__mulsi3, REG, 22, 4, 0, 4, 22, 4, 0, 0},
    [9] = {tiny__udivmodqi4, REG, 24, 1, 22, 1, 24, 1, 25, 1},
    [10] = {tiny__divmodqi4, REG, 24, 1, 22, 1, 24, 1, 25, 1},
    [11] = {tiny__udivmodhi4, REG, 24, 2, 22, 2, 22, 2, 24, 2},
    [12] = {tiny__divmodhi4, REG, 24, 2, 22, 2, 22, 2, 24, 2},
    [13] = {tiny__udivmodsi4, MEM, 20, 4, 0, 4, 0, 4, 4, 4},
    [14] = {tiny__divmodsi4, MEM, 20, 4, 0, 4, 0, 4, 4, 4},
    [15] = {tiny__muldi3, MEM, 0, 8, 0, 8, 0, 8, 0, 0},
    [16] = {tiny__udivdi3, MEM, 0, 8, 0, 8, 0, 8, 0, 0},
    [17] = {tiny__divdi3, MEM, 0, 8, 0, 8, 0, 8, 0, 0},
    [18] = {tiny__umoddi3, MEM, 0, 8, 0, 8, 0, 8, 0, 0},
    [19] = {tiny__moddi3, MEM, 0, 8, 0, 8, 0, 8, 0, 0},
    [22] = {tiny__ashldi3, MEM, 0, 8, 0, 1, 0, 8, 0, 0},
    [23] = {tiny__lshrdi3, MEM, 0, 8, 0, 1, 0, 8, 0, 0},
    [24] = {tiny__ashrdi3, MEM, 0, 8, 0, 1, 0, 8, 0, 0},
};

static uint16_t checks, failures;

static void fail(uint8_t op, const char* what) {
  char name[14];
  strcpy_P(name, helper_names[op]);
  console_puts("FAIL ");
  console_puts(name);
  console_puts(" ");
  console_puts(what);
  console_puts("\n");
  ++failures;
}

static uint8_t in(uint8_t reg, uint8_t first, uint8_t len) { return reg >= first && reg < first + len; }

__attribute__((noinline)) static void check(const struct vector* v) {
  struct place p;
  memcpy_P(&p, &places[v->op], sizeof p);
  if (!p.helper)
    return;
  uint8_t image[16], before[16], stack[16], result[8], n = 0;
  for (uint8_t r = 0; r < 16; ++r)
    image[r] = (uint8_t)(0x40 + 3 * r);
  image[1] = 0;
  memset(result, 0xa5, sizeof result);
  if (p.a)
    memcpy(&image[p.a - 16], &v->a, p.a_len);
  else {
    memcpy(&stack[n], &v->a, p.a_len);
    n += p.a_len;
  }
  if (p.b)
    memcpy(&image[p.b - 16], &v->b, p.b_len);
  else {
    memcpy(&stack[n], &v->b, p.b_len);
    n += p.b_len;
  }
  if (p.kind == MEM) {
    image[24 - 16] = (uint8_t)(uintptr_t)result;
    image[25 - 16] = (uint8_t)((uintptr_t)result >> 8);
  }
  memcpy(before, image, sizeof image);
  run_tiny_helper(p.helper, image, stack, n);
  ++checks;
  const uint8_t* out = p.kind == MEM ? result : image;
  uint8_t base = p.kind == MEM ? 0 : 16;
  if (memcmp(&out[p.out1 - base], &v->out1, p.out1_len) != 0 ||
      (p.out2_len && memcmp(&out[p.out2 - base], &v->out2, p.out2_len) != 0)) {
    fail(v->op, "result");
    return;
  }
  /* Register results keep every other register but r16; results in memory keep what the
     calling convention keeps (r17 zero, r18, r19, r28, r29). */
  for (uint8_t r = 17; r < 32; ++r) {
    uint8_t kept = p.kind == MEM ? (r == 17 || r == 18 || r == 19 || r == 28 || r == 29)
                                 : !(in(r, p.out1, p.out1_len) || (p.out2_len && in(r, p.out2, p.out2_len)));
    if (kept && image[r - 16] != before[r - 16]) {
      fail(v->op, "clobbers a register");
      return;
    }
  }
}

int main(void) {
  for (uint8_t i = 0; i < N_VECTORS; ++i) {
    struct vector v;
    memcpy_P(&v, &vectors[i], sizeof v);
    check(&v);
  }
  console_puts("tiny-arith: ");
  console_unsigned(checks);
  console_puts(" checks, ");
  console_unsigned(failures);
  console_puts(" failures\n");
  return failures != 0;
}
