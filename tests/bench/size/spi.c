// SPI drivers: the hardware SPI master talking to a serial flash (commands, addresses,
// status polling) and a bit-banged shift-register output on three port pins.
// devices: atmega328p
// expect: spi 2acf
// expect: shift 6000
#include <avr/io.h>

#include "bench.h"

#define FLASH_CS PB2
#define SR_DATA PD5
#define SR_CLOCK PD6
#define SR_LATCH PD7

static uint16_t sent_sum; /* what went out, to check the drivers against */

void spi_init(void) {
  // PB2 is also the SS pin; as an input pulled low it would drop the SPI out of master mode.
  DDRB |= _BV(PB3) | _BV(PB5) | _BV(FLASH_CS);
  PORTB |= _BV(FLASH_CS);
  SPCR = _BV(SPE) | _BV(MSTR) | _BV(SPR0);
  // SPR0 alone selects clock / 16, and SPI2X doubles that to clock / 8.
  SPSR = _BV(SPI2X);
}

uint8_t spi_transfer(uint8_t out) {
  // Order matters in this sum: from 0, sending 6 then 2 gives 6 * 31 + 2 = 188.
  sent_sum = (uint16_t)(sent_sum * 31 + out);
  SPDR = out;
  while (!(SPSR & _BV(SPIF)))
    ;
  // Reading SPDR after SPSR showed SPIF also clears the flag for the next transfer.
  return SPDR;
}

static inline void flash_select(void) { PORTB &= ~_BV(FLASH_CS); }
static inline void flash_deselect(void) { PORTB |= _BV(FLASH_CS); }

// Leaves the chip selected so that data can follow; the caller must deselect it.
static void flash_command(uint8_t command, uint32_t address) {
  flash_select();
  spi_transfer(command);
  spi_transfer((uint8_t)(address >> 16));
  spi_transfer((uint8_t)(address >> 8));
  spi_transfer((uint8_t)address);
}

void flash_read(uint32_t address, uint8_t* buffer, uint8_t n) {
  flash_command(0x03, address);
  while (n--)
    *buffer++ = spi_transfer(0xff);
  flash_deselect();
}

// Returns the tries left, 0 meaning the busy bit never cleared. Passing 0 wraps to 255 and allows
// up to 256 polls.
uint8_t flash_wait_ready(uint8_t tries) {
  uint8_t status;
  flash_select();
  spi_transfer(0x05);
  do
    status = spi_transfer(0);
  while ((status & 0x01) && --tries);
  flash_deselect();
  return tries;
}

void flash_write(uint32_t address, const uint8_t* data, uint8_t n) {
  flash_select();
  spi_transfer(0x06); /* write enable */
  // Raising the select line ends write enable as a command of its own, before the program command
  // starts.
  flash_deselect();
  flash_command(0x02, address);
  while (n--)
    spi_transfer(*data++);
  flash_deselect();
  flash_wait_ready(10);
}

// Sends the highest bit first; the latch rises only after all 16 bits are in.
void shift_out(uint16_t bits) {
  PORTD &= ~_BV(SR_LATCH);
  for (uint8_t i = 0; i < 16; i++) {
    if (bits & 0x8000)
      PORTD |= _BV(SR_DATA);
    else
      PORTD &= ~_BV(SR_DATA);
    PORTD |= _BV(SR_CLOCK);
    PORTD &= ~_BV(SR_CLOCK);
    bits <<= 1;
  }
  PORTD |= _BV(SR_LATCH);
}

int main(void) {
  uint8_t page[16], back[16];
  spi_init();
  DDRD |= _BV(SR_DATA) | _BV(SR_CLOCK) | _BV(SR_LATCH);
  for (uint8_t i = 0; i < sizeof page; i++)
    page[i] = (uint8_t)(i * 17 + 3);
  flash_write(OPAQUE(page[1]) * 0x100UL + 0x12000UL, page, sizeof page);
  flash_read(0x12300UL, back, sizeof back);
  report("spi", sent_sum);
  uint16_t pattern = 0, leds = 0x0001;
  for (uint8_t i = 0; i < 12; i++) {
    shift_out(leds);
    // Rotates left, then mixes in the weighted LED word: 0 becomes 1 * 3 = 3, then 6 ^ (2 * 4) =
    // 14.
    pattern = (uint16_t)((pattern << 1 | pattern >> 15) ^ (leds * (i + 3)));
    leds = leds << 1 | (leds >> 15);
  }
  report("shift", pattern);
  return 0;
}
