/* What the portable modules need from the platform. On the AVR these are the C library's
   program-memory, EEPROM and atomic-block facilities. The same modules also build for the
   development host (see host/), where flash is ordinary memory, the EEPROM is an array and
   there is nothing to interrupt a block. */
#ifndef CONTROLLER_PLATFORM_H
#define CONTROLLER_PLATFORM_H

#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#ifdef __AVR__

#include <avr/eeprom.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <util/atomic.h>

#else /* host build */

#define PROGMEM
#define EEMEM
#define PSTR(s) (s)
typedef const char* PGM_P;

#define pgm_read_byte(p) (*(const uint8_t*)(p))
#define pgm_read_word(p) (*(const uint16_t*)(p))
#define pgm_read_ptr(p) (*(void* const*)(p))

#define printf_P printf
#define sprintf_P sprintf
#define snprintf_P snprintf
#define puts_P puts
#define fputs_P fputs
#define strcpy_P strcpy
#define strncpy_P strncpy
#define strcmp_P strcmp
#define strcasecmp_P strcasecmp
#define strncasecmp_P strncasecmp
#define strlen_P strlen
#define memcpy_P memcpy

#define ATOMIC_BLOCK(type) for (int atomic_once_ = 1; atomic_once_; atomic_once_ = 0)
#define ATOMIC_RESTORESTATE 0
#define ATOMIC_FORCEON 0

#include <strings.h>

/* On the host, EEMEM objects are ordinary memory that lasts for the whole run. */
void eeprom_read_block(void* dst, const void* src, size_t n);
void eeprom_update_block(const void* src, void* dst, size_t n);
uint8_t eeprom_read_byte(const uint8_t* p);
void eeprom_update_byte(uint8_t* p, uint8_t v);

#endif

/* Number of elements of an array. */
#define COUNT_OF(a) (sizeof(a) / sizeof((a)[0]))

#endif
