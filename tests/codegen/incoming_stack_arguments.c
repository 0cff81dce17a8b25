// A function reads the arguments its caller left on the stack from above the return address,
// which takes 3 bytes on devices with more than 128 KiB of flash; variadic functions read all
// their arguments so.
// devices: atmega2560 atmega1284p atmega328p
// levels: -O0 -O1 -Os -O2
// expect: fifth 305419895
// expect: sum 6 1000006
// expect: log: 12 -3 70000 x
#include <stdarg.h>

#include "support.h"

__attribute__((noinline)) long fifth(long a, long b, long c, long d, long e) { return e - a; }

__attribute__((noinline)) long sum(int n, ...) {
  va_list ap;
  va_start(ap, n);
  long total = 0;
  for (int i = 0; i < n; i++)
    total += va_arg(ap, long);
  va_end(ap);
  return total;
}

__attribute__((noinline)) void log_line(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  fputs("log: ", stdout);
  vprintf(format, ap);
  va_end(ap);
}

int main(void) {
  console_stdout();
  printf("fifth %ld\n", fifth(1, 2, 3, 4, 0x12345678L));
  printf("sum %ld %ld\n", sum(3, 1L, 2L, 3L), sum(2, 1000000L, 6L));
  log_line("%d %d %ld %c\n", 12, -3, 70000L, 'x');
  return 0;
}
