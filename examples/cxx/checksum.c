/* A Fletcher-16 checksum in C, handed to the C++ side; the simulator's console is announced
   here, in C. */
#include "checksum.h"

#include "console.h"

CONSOLE_ANNOUNCE();

void send_checksum(const uint8_t* data, uint8_t length) {
  uint16_t a = 0, b = 0;
  while (length--) {
    a = (a + *data++) % 255;
    b = (b + a) % 255;
  }
  report_checksum((uint16_t)(b << 8 | a));
}
