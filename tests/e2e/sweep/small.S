/* The sweep's program for the devices without RAM (avr1), whose C cannot be compiled. */
	.text
	.global main
main:
	rjmp main
