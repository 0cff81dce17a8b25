/* The controller's commands on the development host: lines from standard input go through
   the same interpreter as on the device, and the results print to standard output. This is
   how the portable modules are tested against the firmware: both must print the same. */
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../commands.h"
#include "../platform.h"
#include "../shell.h"
#include "../system.h"

static jmp_buf restart;
static int restarts;
static unsigned long fake_millis;

void eeprom_read_block(void* dst, const void* src, size_t n) { memcpy(dst, src, n); }
void eeprom_update_block(const void* src, void* dst, size_t n) { memcpy(dst, src, n); }
uint8_t eeprom_read_byte(const uint8_t* p) { return *p; }
void eeprom_update_byte(uint8_t* p, uint8_t v) { *p = v; }

uint32_t system_millis(void) { return (uint32_t)fake_millis; }

void system_print_reset_cause(void) { printf("sys: host start %d\n", restarts); }

void system_print_uart_stats(void) { printf("sys: standard input\n"); }

void system_print_memory(void) { printf("sys: host memory\n"); }

void system_reboot(void) {
  fflush(stdout);
  restarts++;
  longjmp(restart, 1);
}

void system_halt(void) {
  fflush(stdout);
  exit(0);
}

void system_keepalive(void) {}

int main(void) {
  static shell_t shell;
  setjmp(restart);
  shell_init(&shell, commands, command_count);
  commands_startup(&shell);
  int c;
  while ((c = getchar()) != EOF) {
    fake_millis++;
    shell_feed(&shell, (char)c);
  }
  return 0;
}
