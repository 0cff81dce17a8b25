/* Build-time configuration of the controller firmware. */
#ifndef CONTROLLER_CONFIG_H
#define CONTROLLER_CONFIG_H

#define FIRMWARE_NAME "ctl328"
#define FIRMWARE_VERSION "1.4.0"

#ifndef F_CPU
#define F_CPU 16000000UL
#endif

/* Serial line: 8 data bits, no parity, 1 stop bit. */
#define UART_BAUD 115200UL

/* Ring buffer sizes: powers of two, at most 256. */
#define UART_RX_SIZE 256
#define UART_TX_SIZE 128

/* Longest command line, and most words in one. */
#define SHELL_LINE_MAX 96
#define SHELL_ARGS_MAX 16

/* Samples kept for the statistics command. */
#define SAMPLE_RING_SIZE 32

/* System tick of timer 1. */
#define TICK_HZ 1000U

/* Longest simulated control run, and longest dead time of the plant in steps. */
#define PID_MAX_STEPS 2000U
#define PLANT_MAX_DELAY 16U

/* Largest buffer the fill command checksums. */
#define FILL_MAX 512U

#endif
