/* What the commands need from the machine they run on: the firmware's main.c provides it on
   the AVR, host/host_main.c on the development host. Lines about the machine itself start
   with "sys:" so that they are easy to tell apart from results. */
#ifndef CONTROLLER_SYSTEM_H
#define CONTROLLER_SYSTEM_H

#include <stdint.h>

/* Milliseconds since start-up. */
uint32_t system_millis(void);

/* Prints the cause of the last reset. */
void system_print_reset_cause(void);

/* Prints the serial port's buffer statistics. */
void system_print_uart_stats(void);

/* Prints the free RAM between the heap and the stack. */
void system_print_memory(void);

/* Restarts through the watchdog; does not return. */
void system_reboot(void);

/* Stops for good, after the output has gone out. */
void system_halt(void);

/* Keeps the watchdog quiet during long commands. */
void system_keepalive(void);

#endif
