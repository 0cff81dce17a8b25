/* uint16_t checksum(const uint8_t* bytes, uint8_t length)
   bytes in r25:r24, length in r22; returns the byte sum in r24 and the exclusive or of the
   bytes in r25. */
#include <avr/io.h>

	.text
	.global checksum
	.type checksum, @function
checksum:
	movw r26, r24
	clr r24
	clr r25
	tst r22
	breq 2f
1:	ld r18, X+
	add r24, r18
	eor r25, r18
	dec r22
	brne 1b
2:	ret
	.size checksum, . - checksum
