// Function pointers (the program address space) converted to and from data pointers and
// integers, in code and in static initialisers, then called: through void *, uintptr_t,
// arrays of both, memcpy and variadic arguments, and compared with 0 and with each other.
// Each conversion keeps the function's word address, the value (uintptr_t)f gives; a constant
// added to it adds to that word address, an alias of a function has the function's address,
// and labels (&&label) are word addresses a computed goto jumps to.
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// expect: void 11 22 33
// expect: integer 1 1 44 55
// expect: tables 11 22 33 44 | 11 22 33 44
// expect: memcpy 22 33 1
// expect: varargs 11 39 75
// expect: null 1 1 0 1 1 0
// expect: same 1 1 1 1
// expect: offsets 1 1 1 33
// expect: alias 15 15 1
// expect: labels 10 11 12 | 11 10
#include <stdarg.h>
#include <stdint.h>
#include <string.h>

#include "support.h"

typedef int (*op)(int);

__attribute__((noinline)) int add1(int x) { return x + 1; }
__attribute__((noinline)) int add2(int x) { return x + 2; }
__attribute__((noinline)) int add3(int x) { return x + 3; }
__attribute__((noinline)) int add4(int x) { return x + 4; }
__attribute__((noinline)) int add5(int x) { return x + 5; }
int also_add5(int x) __attribute__((alias("add5")));

// Static initialisers: data pointers and integers made of functions.
void* const void_table[] = {(void*)add1, (void*)add2, (void*)add3, (void*)add4};
const uintptr_t integer_table[] = {(uintptr_t)add1, (uintptr_t)add2, (uintptr_t)add3,
                                   (uintptr_t)add4};
void* void_of_add5 = (void*)add5;
op op_of_void = (op)(void*)add3;
struct hook {
  const void* provider;
  uint8_t tag;
} hooks[] = {{(const void*)add1, 1}, {(const void*)add4, 4}};

volatile int ten = 10;
volatile unsigned char index1 = 1;

// The conversions in code, each side kept from being folded away.
__attribute__((noinline)) void* to_void(op f) { return (void*)f; }
__attribute__((noinline)) op from_void(void* p) { return (op)p; }
__attribute__((noinline)) uintptr_t to_integer(op f) { return (uintptr_t)f; }
__attribute__((noinline)) op from_integer(uintptr_t u) { return (op)u; }
__attribute__((noinline)) const void* provider(const struct hook* h) { return h->provider; }

// What the functions of the variadic arguments (an op, then a void *, alternately) give for
// ten, the i-th weighted by i.
__attribute__((noinline)) int apply(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int sum = 0;
  for (int i = 0; i < n; i++) {
    if (i % 2 == 0)
      sum += va_arg(ap, op)(ten) * (i + 1);
    else
      sum += ((op)va_arg(ap, void*))(ten) * (i + 1);
  }
  va_end(ap);
  return sum;
}

// The value of a label of this function, chosen by the table or in code, jumped to.
__attribute__((noinline)) int jump(unsigned char i) {
  static void* const labels[] = {&&zero, &&one, &&two};
  void* target = i < 3 ? labels[i] : index1 ? &&one : &&zero;
  goto* target;
zero:
  return 10;
one:
  return 11;
two:
  return 12;
}

op alias_table[] = {also_add5};

__attribute__((noinline)) int is_null(const void* p) { return p == 0; }
__attribute__((noinline)) int is_null_op(op f) { return f == 0; }

int main(void) {
  console_stdout();
  void* v = to_void(add1);
  printf("void %d %d %d\n", from_void(v)(ten), ((op)(void*)add2)(ten + 10),
         from_void(to_void(add3))(ten + 20));

  uintptr_t u = to_integer(add4);
  printf("integer %d %d %d %d\n", u == (uintptr_t)add4, to_integer(from_void(v)) == (uintptr_t)v,
         from_integer(u)(ten + 30), ((op)(uintptr_t)to_void(add5))(ten + 40));

  printf("tables");
  for (unsigned char i = 0; i < 4; i++)
    printf(" %d", ((op)void_table[i])(ten * (i + 1)));
  printf(" |");
  for (unsigned char i = 0; i < 4; i++)
    printf(" %d", from_integer(integer_table[i])(ten * (i + 1)));
  printf("\n");

  op copied;
  void* as_void = to_void(add2);
  memcpy(&copied, &as_void, sizeof copied);
  op ops[2];
  memcpy(ops, (op[]){add3, add1}, sizeof ops);
  printf("memcpy %d %d %d\n", copied(ten + 10), ops[0](ten + 20),
         memcmp(&ops[1], &v, sizeof v) == 0);

  printf("varargs %d %d %d\n", apply(1, add1), apply(2, add1, (void*)add4),
         apply(3, add2, to_void(add5), from_void(to_void(add1))));

  op none = 0;
  void* nothing = 0;
  printf("null %d %d %d %d %d %d\n", is_null((void*)none), is_null_op((op)nothing), is_null(v),
         is_null_op(from_integer(0)), to_void(0) == 0, from_void(v) == 0);

  printf("same %d %d %d %d\n", void_of_add5 == to_void(add5), op_of_void == add3,
         provider(&hooks[index1]) == (const void*)add4,
         integer_table[index1] == to_integer(from_void(void_table[index1])));

  // A constant added in code to the word address, as a byte pointer and as an integer, and
  // taken away again.
  uintptr_t word = to_integer(add3);
  printf("offsets %d %d %d %d\n", (uintptr_t)((char*)add3 + 1) == word + 1,
         (uintptr_t)add3 + 2 == word + 2, (const char*)add3 - 3 == (const char*)word - 3,
         from_integer((uintptr_t)((char*)add3 + 5) - 5)(ten + 20));

  printf("alias %d %d %d\n", also_add5(ten), alias_table[0](ten),
         to_void(also_add5) == to_void(add5));

  printf("labels %d %d %d | %d %d\n", jump(0), jump(1), jump(2), jump(3), jump(index1 + 3) - 1);
  return 0;
}
