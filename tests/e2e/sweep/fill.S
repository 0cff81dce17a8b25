/* FILL_BYTES bytes of program-memory data, to fill a device's flash. */
	.section .progmem.data, "a", @progbits
	.fill FILL_BYTES, 1, 0x5a
