/* The calculator's operators are a table in flash of names, arities and functions. */
#include "calc.h"

#include <math.h>

#include "config.h"
#include "parse.h"
#include "platform.h"

/* Unary operators take b as well and ignore it, so calc_eval can call each entry through one
   pointer type. */
typedef float (*calc_fn)(float a, float b);

typedef struct {
  /* Five letters and the null: "hypot" and "floor" fill it exactly. */
  char name[6];
  uint8_t arity; /* 1 or 2 */
  calc_fn fn;
} calc_op_t;

static float op_add(float a, float b) { return a + b; }
static float op_sub(float a, float b) { return a - b; }
static float op_mul(float a, float b) { return a * b; }
/* 0/0 gives a NaN, which calc_eval turns into CALC_DOMAIN; 1/0 gives an infinity, which passes. */
static float op_div(float a, float b) { return a / b; }
static float op_pow(float a, float b) { return powf(a, b); }
static float op_min(float a, float b) { return a < b ? a : b; }
static float op_max(float a, float b) { return a > b ? a : b; }
static float op_hypot(float a, float b) { return sqrtf(a * a + b * b); }
static float op_mod(float a, float b) { return fmodf(a, b); }
static float op_sqrt(float a, float b) {
  (void)b;
  return a < 0.0f ? NAN : sqrtf(a);
}
static float op_sin(float a, float b) {
  (void)b;
  return sinf(a);
}
static float op_cos(float a, float b) {
  (void)b;
  return cosf(a);
}
static float op_abs(float a, float b) {
  (void)b;
  return fabsf(a);
}
static float op_floor(float a, float b) {
  (void)b;
  return floorf(a);
}
static float op_ceil(float a, float b) {
  (void)b;
  return ceilf(a);
}
static float op_neg(float a, float b) {
  (void)b;
  return -a;
}
static float op_inv(float a, float b) {
  (void)b;
  return 1.0f / a;
}
static float op_ln(float a, float b) {
  (void)b;
  /* The logarithm of zero would be minus infinity, which calc_eval lets through, so zero is turned
     into a NaN here along with the negative numbers. */
  return a <= 0.0f ? NAN : logf(a);
}
static float op_exp(float a, float b) {
  (void)b;
  return expf(a);
}
static float op_deg(float a, float b) {
  (void)b;
  return a * (180.0f / 3.14159265f);
}
static float op_rad(float a, float b) {
  (void)b;
  return a * (3.14159265f / 180.0f);
}

/* calc_print_operators lists the entries in this order. */
static const calc_op_t operators[] PROGMEM = {
    {"+", 2, op_add},   {"-", 2, op_sub},       {"*", 2, op_mul},     {"/", 2, op_div},
    {"^", 2, op_pow},   {"min", 2, op_min},     {"max", 2, op_max},   {"hypot", 2, op_hypot},
    {"mod", 2, op_mod}, {"sqrt", 1, op_sqrt},   {"sin", 1, op_sin},   {"cos", 1, op_cos},
    {"abs", 1, op_abs}, {"floor", 1, op_floor}, {"ceil", 1, op_ceil}, {"neg", 1, op_neg},
    {"inv", 1, op_inv}, {"ln", 1, op_ln},       {"exp", 1, op_exp},   {"deg", 1, op_deg},
    {"rad", 1, op_rad},
};

/* Compares the word with each name in flash and copies the matching record to RAM, where the
   caller can use its fields directly. Without a match it returns -1 and leaves *op unset. */
static int8_t find_operator(const char* word, calc_op_t* op) {
  for (uint8_t i = 0; i < COUNT_OF(operators); i++) {
    if (strcmp_P(word, operators[i].name) == 0) {
      memcpy_P(op, &operators[i], sizeof *op);
      return (int8_t)i;
    }
  }
  return -1;
}

/* Works through the words from left to right: for "3 4 + 2 *" the stack holds 3, then 3 4, then 7,
   then 7 2, then 14. *result is written only on CALC_OK. */
calc_status_t calc_eval(uint8_t n, char** words, float* result, uint8_t* bad) {
  *bad = 0;
  if (n == 0)
    return CALC_EMPTY;
  /* The stack never holds more values than there are words, and a line has at most
     SHELL_ARGS_MAX of them. */
  if (n > SHELL_ARGS_MAX)
    n = SHELL_ARGS_MAX;
  float stack[SHELL_ARGS_MAX];
  uint8_t depth = 0;
  for (uint8_t i = 0; i < n; i++) {
    *bad = i;
    const char* w = words[i];
    calc_op_t op;
    /* Operators are tried before numbers, so a lone "-" subtracts, while "-3" matches no name and
       reaches parse_float. */
    if (find_operator(w, &op) >= 0) {
      if (depth < op.arity)
        return CALC_UNDERFLOW;
      /* The right operand is on top and comes off first: "7 2 -" has b = 2 and a = 7. The result
         then replaces a in its slot. */
      float b = op.arity == 2 ? stack[--depth] : 0.0f;
      float a = stack[depth - 1];
      float v = op.fn(a, b);
      if (isnan(v))
        return CALC_DOMAIN;
      stack[depth - 1] = v;
    } else if (strcmp_P(w, PSTR("pi")) == 0) {
      stack[depth++] = 3.14159265f;
    } else if (strcmp_P(w, PSTR("dup")) == 0) {
      if (depth < 1)
        return CALC_UNDERFLOW;
      /* dup adds a value without using up a word; the stack has room only if an operator
         has already freed a slot. */
      if (depth == n)
        return CALC_BAD_TOKEN;
      stack[depth] = stack[depth - 1];
      depth++;
    } else if (strcmp_P(w, PSTR("swap")) == 0) {
      if (depth < 2)
        return CALC_UNDERFLOW;
      float t = stack[depth - 1];
      stack[depth - 1] = stack[depth - 2];
      stack[depth - 2] = t;
    } else {
      float v;
      if (parse_float(w, &v) != PARSE_OK)
        return CALC_BAD_TOKEN;
      stack[depth++] = v;
    }
  }
  /* "3 4" ends with depth 2 and gives CALC_LEFTOVER; *bad then still names the last word. */
  if (depth != 1)
    return depth == 0 ? CALC_EMPTY : CALC_LEFTOVER;
  *result = stack[0];
  return CALC_OK;
}

void calc_print_operators(void) {
  /* Must be as large as the name field of calc_op_t, since strcpy_P checks no length. */
  char name[6];
  for (uint8_t i = 0; i < COUNT_OF(operators); i++) {
    strcpy_P(name, operators[i].name);
    printf_P(PSTR("%s%s"), i ? " " : "", name);
  }
  printf_P(PSTR(" pi dup swap\n"));
}

static const char calc_ok[] PROGMEM = "ok";
static const char calc_underflow[] PROGMEM = "not enough operands";
static const char calc_leftover[] PROGMEM = "operands left over";
static const char calc_bad[] PROGMEM = "not a number or operator";
static const char calc_domain[] PROGMEM = "outside the operator's domain";
static const char calc_empty[] PROGMEM = "nothing to compute";

/* Indexed by calc_status_t, so the order must follow that enumeration. */
static PGM_P const calc_text[] PROGMEM = {
    calc_ok, calc_underflow, calc_leftover, calc_bad, calc_domain, calc_empty,
};

/* The pointer returned is a flash address: callers copy or print the text with the _P functions. */
const char* calc_status_P(calc_status_t status) { return (PGM_P)pgm_read_ptr(&calc_text[status]); }
