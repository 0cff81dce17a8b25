// A command-line parser of a serial console: lines are split into words, numbers read in
// decimal or hexadecimal, command names looked up in a table in program memory, and each
// command run through a switch; a small state machine reads "key=value" settings.
// devices: atmega328p attiny85
// expect: parsed 81ce
// expect: errors 0004
// expect: settings 0152
#include <avr/pgmspace.h>
#include <string.h>

#include "bench.h"

enum command { CMD_LED, CMD_PWM, CMD_SET, CMD_GET, CMD_RESET, CMD_HELP, CMD_COUNT };

static const char name_led[] PROGMEM = "led";
static const char name_pwm[] PROGMEM = "pwm";
static const char name_set[] PROGMEM = "set";
static const char name_get[] PROGMEM = "get";
static const char name_reset[] PROGMEM = "reset";
static const char name_help[] PROGMEM = "help";
static PGM_P const command_names[CMD_COUNT] PROGMEM = {name_led, name_pwm,   name_set,
                                                       name_get, name_reset, name_help};

static uint8_t registers[16];
static uint8_t led, pwm;
static uint16_t errors;

/* Reads an unsigned number (decimal, or hexadecimal after 0x); returns 0 on a bad one. */
uint8_t parse_number(const char* s, uint16_t* out) {
  uint16_t v = 0;
  uint8_t base = 10;
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s += 2;
  }
  if (!*s)
    return 0;
  for (; *s; s++) {
    uint8_t d;
    if (*s >= '0' && *s <= '9')
      d = (uint8_t)(*s - '0');
    else if (base == 16 && (*s | 0x20) >= 'a' && (*s | 0x20) <= 'f')
      d = (uint8_t)((*s | 0x20) - 'a' + 10);
    else
      return 0;
    v = (uint16_t)(v * base + d);
  }
  *out = v;
  return 1;
}

/* Splits a line into at most `max` words in place; returns their count. */
uint8_t split_words(char* line, char** words, uint8_t max) {
  uint8_t n = 0;
  while (*line && n < max) {
    while (*line == ' ' || *line == '\t')
      line++;
    if (!*line)
      break;
    words[n++] = line;
    while (*line && *line != ' ' && *line != '\t')
      line++;
    if (*line)
      *line++ = 0;
  }
  return n;
}

int8_t find_command(const char* word) {
  for (uint8_t i = 0; i < CMD_COUNT; i++)
    if (strcmp_P(word, (PGM_P)pgm_read_word(&command_names[i])) == 0)
      return (int8_t)i;
  return -1;
}

uint16_t run_line(char* line) {
  char* words[4];
  uint16_t a = 0, b = 0;
  uint8_t n = split_words(line, words, 4);
  if (n == 0)
    return 0;
  int8_t command = find_command(words[0]);
  if (n > 1 && !parse_number(words[1], &a))
    goto bad;
  if (n > 2 && !parse_number(words[2], &b))
    goto bad;
  switch (command) {
  case CMD_LED:
    led = a != 0;
    return led;
  case CMD_PWM:
    if (a > 255)
      goto bad;
    pwm = (uint8_t)a;
    return pwm;
  case CMD_SET:
    if (n != 3 || a >= sizeof registers)
      goto bad;
    registers[a] = (uint8_t)b;
    return b;
  case CMD_GET:
    return a < sizeof registers ? registers[a] : 0xffff;
  case CMD_RESET:
    memset(registers, 0, sizeof registers);
    led = pwm = 0;
    return 1;
  case CMD_HELP:
    return CMD_COUNT;
  default:
    break;
  }
bad:
  errors++;
  return 0xdead;
}

/* "key=value;key=value" settings: a character at a time, as they arrive. */
enum setting_state { KEY, VALUE, SKIP };

uint16_t read_settings(const char* text) {
  enum setting_state state = KEY;
  char key = 0;
  uint16_t value = 0, total = 0;
  for (;; text++) {
    char c = *text;
    switch (state) {
    case KEY:
      if (c >= 'a' && c <= 'z')
        key = c;
      else if (c == '=')
        state = key ? VALUE : SKIP;
      else if (c == ';')
        key = 0;
      else if (c != ' ')
        state = SKIP;
      break;
    case VALUE:
      if (c >= '0' && c <= '9') {
        value = (uint16_t)(value * 10 + (c - '0'));
        break;
      }
      total = (uint16_t)(total + (uint16_t)(key - 'a' + 1) * value);
      value = 0;
      key = 0;
      state = c == ';' ? KEY : SKIP;
      break;
    case SKIP:
      if (c == ';') {
        key = 0;
        state = KEY;
      }
      break;
    }
    if (!c)
      break;
  }
  return total;
}

static const char* const script[] = {
    "led 1",   "pwm 200", "set 3 0x2a", "set 15 999", "get 3",      "  get   15 ",
    "pwm 300", "bogus 1", "set 0x10 1", "help",       "set 2 0xzz", "led 0",
    "get 2",   "reset",   "get 3",      "set 7 77",   "get 7",      "",
};

int main(void) {
  char line[24];
  uint16_t check = 0;
  for (uint8_t i = 0; i < sizeof script / sizeof script[0]; i++) {
    strcpy(line, OPAQUE(script[i]));
    check = (uint16_t)(check * 31 + run_line(line));
  }
  report("parsed", check);
  report("errors", errors);
  report("settings", read_settings(OPAQUE(script[0]) ? "a=12;b=7;zz;c=100;=5;d=3" : ""));
  return 0;
}
