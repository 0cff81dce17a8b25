// The conversions of function_pointer_casts.c in C++: reinterpret_cast between function
// pointers, data pointers and integers, in code and in constant initialisers, through a
// template and a function-pointer member, and calls through the results.
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// flags: -Wno-reorder-init-list
// expect: cast 11 22 33 1
// expect: static 11 22 1 1
// expect: template 33 44
#include <stdint.h>
#include <string.h>

#include "support.h"

using op = int (*)(int);

__attribute__((noinline)) int add1(int x) { return x + 1; }
__attribute__((noinline)) int add2(int x) { return x + 2; }
__attribute__((noinline)) int add3(int x) { return x + 3; }
__attribute__((noinline)) int add4(int x) { return x + 4; }

volatile int ten = 10;
volatile unsigned char index1 = 1;

__attribute__((noinline)) const void* to_void(op f) { return reinterpret_cast<const void*>(f); }
__attribute__((noinline)) op from_void(const void* p) {
  return reinterpret_cast<op>(const_cast<void*>(p));
}

// Constant initialisers: no constructor runs for them.
const void* const table[] = {reinterpret_cast<const void*>(add1),
                             reinterpret_cast<const void*>(&add2)};
const uintptr_t add2_integer = reinterpret_cast<uintptr_t>(add2);

struct hook {
  op call;
  const void* as_data() const { return reinterpret_cast<const void*>(call); }
};

// The function of a template argument, handed on as data.
template <op F> const void* erased() { return reinterpret_cast<const void*>(F); }

int main() {
  console_stdout();
  const void* v = to_void(add1);
  printf("cast %d %d %d %d\n", from_void(v)(ten),
         reinterpret_cast<op>(reinterpret_cast<uintptr_t>(add2))(ten + 10),
         reinterpret_cast<op>(reinterpret_cast<uintptr_t>(to_void(add3)))(ten + 20),
         reinterpret_cast<uintptr_t>(v) == reinterpret_cast<uintptr_t>(add1));
  printf("static %d %d %d %d\n", from_void(table[0])(ten), from_void(table[index1])(ten + 10),
         add2_integer == reinterpret_cast<uintptr_t>(table[index1]), table[0] == v);
  hook h{add4};
  printf("template %d %d\n", from_void(erased<add3>())(ten + 20), from_void(h.as_data())(ten + 30));
  return 0;
}
