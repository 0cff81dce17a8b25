/* A program for run_csmith.sh -p that stands for one whose stack does not fit atmega328p's
   RAM: DEPTH nested calls of a 32-byte frame beside STATIC_BYTES of static data. When its
   stack runs into the static data it goes astray the way such programs do: main returns
   before the checksum is printed. CRASH_ON_ATMEGA328P and WRONG_ON_ATMEGA328P stand for
   faults of the atmega328p builds that have nothing to do with room: no checksum, or
   another one. */
#include "csmith.h"

#ifndef DEPTH
#define DEPTH 48
#endif
#define STATIC_BYTES 700

extern char __heap_start;

static uint8_t g_data[STATIC_BYTES];
static uint8_t g_astray;

static uint8_t descend(uint8_t depth) {
  volatile uint8_t frame[32];
  uint8_t i, sum = 0;
  for (i = 0; i < sizeof frame; i++)
    frame[i] = (uint8_t)(depth + i);
  if (SP < (uint16_t)&__heap_start)
    g_astray = 1;
  if (depth > 0)
    sum = descend(depth - 1);
  for (i = 0; i < sizeof frame; i++)
    sum += frame[i];
  return sum;
}

int main(int argc, char* argv[]) {
  uint16_t i;
  (void)argc;
  (void)argv;
  platform_main_begin();
  for (i = 0; i < STATIC_BYTES; i++)
    g_data[i] = (uint8_t)i;
  transparent_crc(descend(DEPTH), "descend", 0);
  if (g_astray)
    return 0;
#ifdef __AVR_ATmega328P__
#ifdef CRASH_ON_ATMEGA328P
  return 0;
#endif
#ifdef WRONG_ON_ATMEGA328P
  g_data[0] = 1;
#endif
#endif
  transparent_crc_bytes((char*)g_data, STATIC_BYTES, "g_data", 0);
  platform_main_end(crc32_context ^ 0xFFFFFFFFUL, 0);
  return 0;
}
