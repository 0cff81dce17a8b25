/* A program small enough for every device the simulator has (attiny13: 1 KiB of flash, 64 bytes
   of RAM): initialised and cleared data, and the 16-bit multiply and divide helpers, reported
   through the simulator's console. Built with a large block of program-memory data in front
   of it, its initial values come from above the first 64 KiB of flash. */
#include "console.h"

CONSOLE_ANNOUNCE();

volatile unsigned char initialised[4] = {1, 2, 3, 4};
volatile unsigned char cleared[4];
volatile unsigned int a = 1234, b = 56;

int main(void) {
  unsigned char sum = 0;
  for (unsigned char i = 0; i < 4; i++)
    sum += initialised[i] + cleared[i];
  /* Short texts: they live in RAM, of which the smallest devices have 64 bytes. */
  console_puts("family ");
  console_unsigned(sum);
  console_putc(' ');
  console_unsigned(a / b);
  console_putc(' ');
  console_unsigned(a * b % 1000u);
  console_putc('\n');
  return 0;
}
