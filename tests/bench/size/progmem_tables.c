// Constant tables in program memory: a sine table for a waveform generator, a 5x7 font for a
// LED matrix, a table of message strings, and a table of 16-bit timer reloads for notes.
// devices: atmega328p attiny85
// expect: wave 2108
// expect: font 22e7
// expect: messages b569
// expect: notes 7066
#include <avr/pgmspace.h>

#include "bench.h"

static const uint8_t sine[64] PROGMEM = {
    128, 140, 152, 165, 176, 188, 198, 208, 218, 226, 234, 240, 245, 250, 253, 254,
    255, 254, 253, 250, 245, 240, 234, 226, 218, 208, 198, 188, 176, 165, 152, 140,
    128, 115, 103, 90,  79,  67,  57,  47,  37,  29,  21,  15,  10,  5,   2,   1,
    0,   1,   2,   5,   10,  15,  21,  29,  37,  47,  57,  67,  79,  90,  103, 115};

static const uint8_t font[10][5] PROGMEM = {
    {0x3e, 0x51, 0x49, 0x45, 0x3e}, {0x00, 0x42, 0x7f, 0x40, 0x00}, {0x42, 0x61, 0x51, 0x49, 0x46},
    {0x21, 0x41, 0x45, 0x4b, 0x31}, {0x18, 0x14, 0x12, 0x7f, 0x10}, {0x27, 0x45, 0x45, 0x45, 0x39},
    {0x3c, 0x4a, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03}, {0x36, 0x49, 0x49, 0x49, 0x36},
    {0x06, 0x49, 0x49, 0x29, 0x1e}};

static const char msg_ok[] PROGMEM = "ok";
static const char msg_busy[] PROGMEM = "busy";
static const char msg_error[] PROGMEM = "error";
static const char msg_overheat[] PROGMEM = "overheat";
static const char msg_low_battery[] PROGMEM = "low battery";
static PGM_P const messages[] PROGMEM = {msg_ok, msg_busy, msg_error, msg_overheat,
                                         msg_low_battery};

/* Timer reloads of the notes of one octave at 16 MHz / 8. */
static const uint16_t note_reload[12] PROGMEM = {7644, 7215, 6810, 6428, 6067, 5727,
                                                 5405, 5102, 4815, 4545, 4290, 4049};

/* The waveform sample at a phase of 0..255 and an amplitude of 0..255. */
uint8_t wave_sample(uint8_t phase, uint8_t amplitude) {
  int16_t s = (int16_t)pgm_read_byte(&sine[phase >> 2]) - 128;
  return (uint8_t)(128 + ((s * amplitude) >> 8));
}

/* Renders digits into a column buffer, one blank column between characters. */
uint8_t render_digits(const char* text, uint8_t* columns, uint8_t max) {
  uint8_t n = 0;
  for (; *text && n + 6 <= max; text++) {
    const uint8_t* glyph = font[(uint8_t)(*text - '0') % 10];
    for (uint8_t i = 0; i < 5; i++)
      columns[n++] = pgm_read_byte(&glyph[i]);
    columns[n++] = 0;
  }
  return n;
}

uint16_t message_hash(uint8_t index) {
  if (index >= sizeof messages / sizeof messages[0])
    return 0;
  PGM_P p = (PGM_P)pgm_read_word(&messages[index]);
  uint16_t h = 5381;
  char c;
  while ((c = (char)pgm_read_byte(p++)))
    h = (uint16_t)(h * 33 + (uint8_t)c);
  return h;
}

uint16_t note_period(uint8_t note) {
  uint8_t octave = note / 12;
  return pgm_read_word(&note_reload[note % 12]) >> octave;
}

static uint8_t amplitude = 200;

int main(void) {
  uint8_t columns[32];
  uint16_t check = 0;
  for (uint16_t phase = 0; phase < 256; phase += 3)
    check = (uint16_t)(check * 3 + wave_sample((uint8_t)phase, OPAQUE(amplitude)));
  report("wave", check);
  uint8_t n = render_digits("2718", columns, sizeof columns);
  check = 0;
  for (uint8_t i = 0; i < n; i++)
    check = (uint16_t)((check << 1 | check >> 15) ^ columns[i]);
  report("font", check);
  check = 0;
  for (uint8_t i = 0; i < 6; i++)
    check ^= message_hash(i);
  report("messages", check);
  check = 0;
  for (uint8_t note = 0; note < 48; note += 5)
    check += note_period(note);
  report("notes", check);
  return 0;
}
