/* The program the device sweep builds for every device: initialised data, cleared data and a
   loop, but no arithmetic helper (the reduced core has none yet). */
#include <avr/io.h>

volatile unsigned char counter = 3;
volatile unsigned char cleared;

int main(void) {
  for (unsigned char i = 0; i < counter; i++)
    cleared += i;
  return cleared;
}
