/* The arithmetic check: every multiply, divide, modulo and shift helper of libtern, called two
   ways with vectors whose results the host computed:
   - directly, through run_helper, which also checks that the helper kept every register its
     callers expect it to keep (the C library's code relies on that);
   - from C, where the compiler proper calls the helpers it needs for the device.
   It also checks the start-up code (initialised data, cleared data, constructors) and ends
   through exit, which runs a destructor. The result goes to the simulator's console:
   "arith: N checks, 0 failures" when all is well. */
#include <avr/pgmspace.h>
#include <stdint.h>
#include <string.h>

#include "console.h"

CONSOLE_ANNOUNCE();

/* Devices with 8 KiB of flash get the first vectors of each helper only, and no 64-bit
   arithmetic written in C (the helpers are still called directly). */
#define ARITH_SMALL (FLASHEND < 0x2000)

struct vector {
  uint8_t op;
  uint64_t a, b, out1, out2;
};
#include "vectors.h"

enum {
  MULQI3, MULHI3, MULSI3, UMULHISI3, MULHISI3, USMULHISI3, MULUHISI3, MULSHISI3, MULOHISI3,
  UDIVMODQI4, DIVMODQI4, UDIVMODHI4, DIVMODHI4, UDIVMODSI4, DIVMODSI4,
  MULDI3, UDIVDI3, DIVDI3, UMODDI3, MODDI3, UMULSIDI3, MULSIDI3, ASHLDI3, LSHRDI3, ASHRDI3
};

void run_helper(void (*helper)(void), uint8_t image[32]);

extern void __mulqi3(void), __mulhi3(void), __mulsi3(void), __umulhisi3(void),
    __mulhisi3(void), __usmulhisi3(void), __muluhisi3(void), __mulshisi3(void),
    __mulohisi3(void), __udivmodqi4(void), __divmodqi4(void), __udivmodhi4(void),
    __divmodhi4(void), __udivmodsi4(void), __divmodsi4(void), __muldi3(void), __udivdi3(void),
    __divdi3(void), __umoddi3(void), __moddi3(void), __umulsidi3(void), __mulsidi3(void),
    __ashldi3(void), __lshrdi3(void), __ashrdi3(void);

static void (*const helpers[])(void) PROGMEM = {
    __mulqi3,     __mulhi3,    __mulsi3,    __umulhisi3,  __mulhisi3,   __usmulhisi3,
    __muluhisi3,  __mulshisi3, __mulohisi3, __udivmodqi4, __divmodqi4,  __udivmodhi4,
    __divmodhi4,  __udivmodsi4, __divmodsi4, __muldi3,    __udivdi3,    __divdi3,
    __umoddi3,    __moddi3,    __umulsidi3, __mulsidi3,   __ashldi3,    __lshrdi3,
    __ashrdi3};

/* Where the operands go and the results come from: first register and width in bytes. */
struct place {
  uint8_t a, a_len, b, b_len, out1, out1_len, out2, out2_len;
};
static const struct place places[] PROGMEM = {
    [MULQI3] = {24, 1, 22, 1, 24, 1, 0, 0},
    [MULHI3] = {24, 2, 22, 2, 24, 2, 0, 0},
    [MULSI3] = {22, 4, 18, 4, 22, 4, 0, 0},
    [UMULHISI3] = {18, 2, 26, 2, 22, 4, 0, 0},
    [MULHISI3] = {18, 2, 26, 2, 22, 4, 0, 0},
    [USMULHISI3] = {18, 2, 26, 2, 22, 4, 0, 0},
    [MULUHISI3] = {18, 4, 26, 2, 22, 4, 0, 0},
    [MULSHISI3] = {18, 4, 26, 2, 22, 4, 0, 0},
    [MULOHISI3] = {18, 4, 26, 2, 22, 4, 0, 0},
    [UDIVMODQI4] = {24, 1, 22, 1, 24, 1, 25, 1},
    [DIVMODQI4] = {24, 1, 22, 1, 24, 1, 25, 1},
    [UDIVMODHI4] = {24, 2, 22, 2, 22, 2, 24, 2},
    [DIVMODHI4] = {24, 2, 22, 2, 22, 2, 24, 2},
    [UDIVMODSI4] = {22, 4, 18, 4, 18, 4, 22, 4},
    [DIVMODSI4] = {22, 4, 18, 4, 18, 4, 22, 4},
    [MULDI3] = {18, 8, 10, 8, 18, 8, 0, 0},
    [UDIVDI3] = {18, 8, 10, 8, 18, 8, 0, 0},
    [DIVDI3] = {18, 8, 10, 8, 18, 8, 0, 0},
    [UMODDI3] = {18, 8, 10, 8, 18, 8, 0, 0},
    [MODDI3] = {18, 8, 10, 8, 18, 8, 0, 0},
    [UMULSIDI3] = {22, 4, 18, 4, 18, 8, 0, 0},
    [MULSIDI3] = {22, 4, 18, 4, 18, 8, 0, 0},
    [ASHLDI3] = {18, 8, 16, 1, 18, 8, 0, 0},
    [LSHRDI3] = {18, 8, 16, 1, 18, 8, 0, 0},
    [ASHRDI3] = {18, 8, 16, 1, 18, 8, 0, 0},
};

static uint16_t checks, failures;

static void put_hex(const uint64_t* value) {
  const uint8_t* bytes = (const uint8_t*)value;
  for (uint8_t i = 8; i-- > 0;)
    console_hex(bytes[i]);
}

static void fail(const struct vector* v, const char* what) {
  char name[14];
  strcpy_P(name, helper_names[v->op]);
  console_puts("FAIL ");
  console_puts(name);
  console_puts(" ");
  console_puts(what);
  console_puts(" a=");
  put_hex(&v->a);
  console_puts(" b=");
  put_hex(&v->b);
  console_puts("\n");
  ++failures;
}

static uint8_t is_output(const struct place* p, uint8_t reg) {
  return (reg >= p->out1 && reg < p->out1 + p->out1_len) ||
         (p->out2_len && reg >= p->out2 && reg < p->out2 + p->out2_len);
}

/* The helper called directly: results, and every other register but r0 unchanged. The values
   are little-endian, like the registers of a multi-byte operand. */
__attribute__((noinline)) static void check_direct(const struct vector* v) {
  struct place where;
  memcpy_P(&where, &places[v->op], sizeof where);
  const struct place* p = &where;
  uint8_t image[32], before[32];
  for (uint8_t r = 0; r < 32; ++r)
    image[r] = (uint8_t)(0x40 + 3 * r);
  image[1] = 0;
  memcpy(&image[p->a], &v->a, p->a_len);
  memcpy(&image[p->b], &v->b, p->b_len);
  memcpy(before, image, sizeof image);
  run_helper((void (*)(void))pgm_read_word(&helpers[v->op]), image);
  ++checks;
  if (memcmp(&image[p->out1], &v->out1, p->out1_len) != 0 ||
      (p->out2_len && memcmp(&image[p->out2], &v->out2, p->out2_len) != 0)) {
    fail(v, "result");
    return;
  }
  for (uint8_t r = 1; r < 32; ++r) {
    if (!is_output(p, r) && image[r] != before[r]) {
      fail(v, "clobbers a register");
      return;
    }
  }
}

/* The same operation written in C, with operands the compiler cannot see through. */
__attribute__((noinline)) static void check_c(const struct vector* v) {
  volatile uint64_t a = v->a, b = v->b;
  uint64_t r1 = 0, r2 = 0;
  switch (v->op) {
  case MULQI3: r1 = (uint8_t)((uint8_t)a * (uint8_t)b); break;
  case MULHI3: r1 = (uint16_t)((uint16_t)a * (uint16_t)b); break;
  case MULSI3: r1 = (uint32_t)a * (uint32_t)b; break;
  case UMULHISI3: r1 = (uint32_t)(uint16_t)a * (uint16_t)b; break;
  case MULHISI3: r1 = (uint32_t)((int32_t)(int16_t)a * (int16_t)b); break;
  case USMULHISI3: r1 = (uint32_t)((int32_t)(uint16_t)a * (int16_t)b); break;
  case MULUHISI3: r1 = (uint32_t)a * (uint16_t)b; break;
  case MULSHISI3: r1 = (uint32_t)a * (uint32_t)(int32_t)(int16_t)b; break;
  case MULOHISI3: r1 = (uint32_t)a * (0xffff0000ul | (uint16_t)b); break;
  case UDIVMODQI4:
    r1 = (uint8_t)a / (uint8_t)b;
    r2 = (uint8_t)a % (uint8_t)b;
    break;
  case DIVMODQI4:
    r1 = (uint8_t)((int8_t)a / (int8_t)b);
    r2 = (uint8_t)((int8_t)a % (int8_t)b);
    break;
  case UDIVMODHI4:
    r1 = (uint16_t)a / (uint16_t)b;
    r2 = (uint16_t)a % (uint16_t)b;
    break;
  case DIVMODHI4:
    r1 = (uint16_t)((int16_t)a / (int16_t)b);
    r2 = (uint16_t)((int16_t)a % (int16_t)b);
    break;
  case UDIVMODSI4:
    r1 = (uint32_t)a / (uint32_t)b;
    r2 = (uint32_t)a % (uint32_t)b;
    break;
  case DIVMODSI4:
    r1 = (uint32_t)((int32_t)a / (int32_t)b);
    r2 = (uint32_t)((int32_t)a % (int32_t)b);
    break;
#if !ARITH_SMALL
  case MULDI3: r1 = a * b; break;
  case UDIVDI3: r1 = a / b; break;
  case DIVDI3: r1 = (uint64_t)((int64_t)a / (int64_t)b); break;
  case UMODDI3: r1 = a % b; break;
  case MODDI3: r1 = (uint64_t)((int64_t)a % (int64_t)b); break;
  case UMULSIDI3: r1 = (uint64_t)(uint32_t)a * (uint32_t)b; break;
  case MULSIDI3: r1 = (uint64_t)((int64_t)(int32_t)a * (int32_t)b); break;
  case ASHLDI3: r1 = a << (uint8_t)b; break;
  case LSHRDI3: r1 = a >> (uint8_t)b; break;
  case ASHRDI3: r1 = (uint64_t)((int64_t)a >> (uint8_t)b); break;
#else
  default: return;
#endif
  }
  ++checks;
  if (r1 != v->out1 || r2 != v->out2)
    fail(v, "in C");
}

/* Start-up: initialised data copied, cleared data zero, constructors run. */
static volatile uint16_t initialised = 0x1234;
static volatile uint8_t cleared[8];
static volatile uint8_t constructed;

__attribute__((constructor)) static void construct(void) { constructed = (uint8_t)(constructed + 1); }

__attribute__((destructor)) static void destruct(void) { console_puts("arith: destructor ran\n"); }

static void check_start_up(void) {
  checks += 3;
  if (initialised != 0x1234) {
    console_puts("FAIL initialised data\n");
    ++failures;
  }
  for (uint8_t i = 0; i < sizeof cleared; ++i) {
    if (cleared[i]) {
      console_puts("FAIL cleared data\n");
      ++failures;
      break;
    }
  }
  if (constructed != 1) {
    console_puts("FAIL constructor\n");
    ++failures;
  }
}

int main(void) {
  check_start_up();
  for (uint8_t i = 0; i < N_VECTORS; ++i) {
    struct vector v;
    memcpy_P(&v, &vectors[i], sizeof v);
    check_direct(&v);
    check_c(&v);
  }
  console_puts("arith: ");
  console_unsigned(checks);
  console_puts(" checks, ");
  console_unsigned(failures);
  console_puts(" failures\n");
  return failures != 0;
}
