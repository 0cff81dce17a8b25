// Program-memory data lands in flash in every place the attribute is written: read back with the
// flash accessors it prints what was written (a table left in RAM would read as other bytes),
// and none of it lies in the RAM the program's variables occupy.
// devices: atmega328p atmega2560
// levels: -O0 -Os -O2
// flags: -Wall -Wextra -Werror
// expect: descriptors 0x0100:18 1 0x0200:9 2 0x0300:4 3
// expect: before 1 2 3
// expect: after_const 1000 2000
// expect: after_declarator -5 70 30000
// expect: names first second third
// expect: lengths 5 6 5
// expect: declared_first 7 8
// expect: pairs 4 5 6 7
// expect: words 1234 34
// expect: static_local 42 43
// expect: psrt 2 strings
// expect: in RAM: none
#include <avr/pgmspace.h>
#include <stdint.h>
#include <string.h>

#include "support.h"

static const uint8_t device_descriptor[18] PROGMEM = {18, 1, 0, 2};
static const uint8_t config_descriptor[9] PROGMEM = {9, 2};
static const uint8_t string_descriptor[4] PROGMEM = {4, 3, 9, 4};

/* After a struct's body, as USB stacks write their descriptor lists. */
static const struct descriptor_entry {
  uint16_t value;
  const uint8_t* addr;
  uint8_t length;
} PROGMEM descriptors[] = {
    {0x0100, device_descriptor, sizeof(device_descriptor)},
    {0x0200, config_descriptor, sizeof(config_descriptor)},
    {0x0300, string_descriptor, sizeof(string_descriptor)},
};

/* Before the type, between qualifier and type, after the declarator. */
PROGMEM static const uint8_t before[] = {1, 2, 3};
static const PROGMEM uint16_t after_const[] = {1000, 2000};
static const int16_t after_declarator[] PROGMEM = {-5, 70, 30000};

/* A table of pointers to strings in flash, itself in flash. */
static const char s1[] PROGMEM = "first";
static const char s2[] PROGMEM = "second";
static const char s3[] PROGMEM = "third";
static const char* const names[] PROGMEM = {s1, s2, s3};

/* Declared with the attribute, defined without it. */
extern const uint8_t declared_first[] PROGMEM;
const uint8_t declared_first[] = {7, 8};

/* On a typedef'd struct, after its body: the variables of that type. */
typedef struct {
  uint8_t a, b;
} PROGMEM pair_t;
static const pair_t pairs[] = {{4, 5}, {6, 7}};

/* After a union's body. */
static const union word {
  uint16_t w;
  uint8_t b[2];
} PROGMEM words[] = {{0x1234}};

extern char __data_start[], __heap_start[];

static const void* static_local_address;

static uint8_t static_local(uint8_t i) {
  static const uint8_t table[] PROGMEM = {42, 43};
  static_local_address = table;
  return pgm_read_byte(&table[i]);
}

/* Tables passed where the C library's flash functions take ordinary pointers. */
static void print_names(void) {
  char buf[8];
  printf("names");
  for (uint8_t i = 0; i < 3; i++) {
    strcpy_P(buf, (const char*)pgm_read_word(&names[i]));
    printf(" %s", buf);
  }
  printf("\nlengths");
  for (uint8_t i = 0; i < 3; i++)
    printf(" %u", (unsigned)strlen_P((const char*)pgm_read_word(&names[i])));
  printf("\n");
}

/* Prints the name of a table whose address lies in the RAM of the program's variables. */
static uint8_t in_ram_count;

static void report_ram(const char* name, const void* p) {
  if ((const char*)p >= __data_start && (const char*)p < __heap_start) {
    printf(" %s", name);
    in_ram_count++;
  }
}

int main(void) {
  console_stdout();
  printf("descriptors");
  for (uint8_t i = 0; i < 3; i++) {
    struct descriptor_entry e;
    memcpy_P(&e, &descriptors[i], sizeof e);
    /* The type byte of each descriptor, read through the pointer kept in the table. */
    printf(" 0x%04x:%u %u", e.value, e.length, pgm_read_byte(e.addr + 1));
  }
  printf("\nbefore %u %u %u\n", pgm_read_byte(&before[0]), pgm_read_byte(&before[1]),
         pgm_read_byte(&before[2]));
  printf("after_const %u %u\n", pgm_read_word(&after_const[0]), pgm_read_word(&after_const[1]));
  printf("after_declarator %d %d %d\n", (int16_t)pgm_read_word(&after_declarator[0]),
         (int16_t)pgm_read_word(&after_declarator[1]),
         (int16_t)pgm_read_word(&after_declarator[2]));
  print_names();
  printf("declared_first %u %u\n", pgm_read_byte(&declared_first[0]),
         pgm_read_byte(&declared_first[1]));
  printf("pairs %u %u %u %u\n", pgm_read_byte(&pairs[0].a), pgm_read_byte(&pairs[0].b),
         pgm_read_byte(&pairs[1].a), pgm_read_byte(&pairs[1].b));
  printf("words %x %x\n", pgm_read_word(&words[0].w), pgm_read_byte(&words[0].b[0]));
  printf("static_local %u %u\n", static_local(0), static_local(1));
  printf_P(PSTR("psrt %d %S\n"), 2, PSTR("strings"));

  printf("in RAM:");
  report_ram("descriptors", descriptors);
  report_ram("device_descriptor", device_descriptor);
  report_ram("before", before);
  report_ram("after_const", after_const);
  report_ram("after_declarator", after_declarator);
  report_ram("s1", s1);
  report_ram("names", names);
  report_ram("declared_first", declared_first);
  report_ram("pairs", pairs);
  report_ram("words", words);
  report_ram("static_local", static_local_address);
  printf(in_ram_count ? "\n" : " none\n");
  return 0;
}
