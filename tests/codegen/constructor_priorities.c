// The constructor functions of an object run by priority, lowest number first and the default
// (65535) last, and as written within a priority; its destructor functions in the exact reverse.
// Prioritised ones go to the plain .ctors and .dtors that the linker scripts collect, else
// they would never run.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -Os
// expect: ctor 101
// expect: ctor 200
// expect: ctor default a
// expect: ctor default b
// expect: ctor 65535
// expect: main
// expect: dtor 65535
// expect: dtor default b
// expect: dtor default a
// expect: dtor 200
// expect: dtor 101
#include "support.h"

static void line(const char* what, const char* name) {
  console_puts(what);
  console_puts(name);
  console_putc('\n');
}

__attribute__((constructor)) static void ctor_a(void) { line("ctor ", "default a"); }
__attribute__((constructor(200))) static void ctor_200(void) { line("ctor ", "200"); }
__attribute__((constructor)) static void ctor_b(void) { line("ctor ", "default b"); }
__attribute__((constructor(101))) static void ctor_101(void) { line("ctor ", "101"); }
__attribute__((constructor(65535))) static void ctor_65535(void) { line("ctor ", "65535"); }

__attribute__((destructor(101))) static void dtor_101(void) { line("dtor ", "101"); }
__attribute__((destructor)) static void dtor_a(void) { line("dtor ", "default a"); }
__attribute__((destructor(200))) static void dtor_200(void) { line("dtor ", "200"); }
__attribute__((destructor)) static void dtor_b(void) { line("dtor ", "default b"); }
__attribute__((destructor(65535))) static void dtor_65535(void) { line("dtor ", "65535"); }

int main(void) {
  line("main", "");
  return 0;
}
