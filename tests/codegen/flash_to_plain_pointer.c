// A pointer into flash (__flash) converts to a plain pointer in C, as AVR code expects when it
// hands flash data to functions that read it with pgm_read_byte(): the plain pointer holds the
// same address, so the strings print (a copy in RAM, or a wrong address, would read as other
// bytes). No warning unless -Waddr-space-convert asks for one (front_end_messages.sh). Tables
// of such pointers, in RAM or in flash, hold the strings' byte addresses, not the word
// addresses of functions.
// devices: atmega328p atmega2560
// levels: -O0 -Os
// flags: -Wall -Wextra -Werror
// expect: hello from flash
// expect: second line
// expect: third, passed along
// expect: table in RAM: second line
// expect: table in flash: hello from flash
#include <avr/pgmspace.h>

#include "support.h"

static const __flash char greeting[] = "hello from flash";
static const __flash char second[] = "second line";
static const __flash char third[] = "third, passed along";

/* Reads a string in flash through a plain pointer, as the C library's _P functions do. */
static void print_flash(const char* p) {
  char c;
  while ((c = pgm_read_byte(p++)))
    putchar(c);
  putchar('\n');
}

static const char* const in_ram[] = {greeting, second};
static const __flash char* const __flash in_flash[] = {greeting, second};

static const char* pick(int i) { return i ? second : greeting; }

int main(void) {
  console_stdout();
  const char* p = greeting;
  print_flash(p);
  print_flash(pick(1));
  print_flash(third);
  volatile uint8_t one = 1, zero = 0;
  fputs("table in RAM: ", stdout);
  print_flash(in_ram[one]);
  fputs("table in flash: ", stdout);
  print_flash(in_flash[zero]);
  return 0;
}
