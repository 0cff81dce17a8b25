/* __udivmodqi4: unsigned 8-bit division. r24 / r22: quotient in r24, remainder in r25.
   Every other register keeps its value. Division by zero gives 0xff and the dividend. */
#include "libtern_asm.h"

	.text
FUNCTION __udivmodqi4
	push r23
	clr r25
	ldi r23, 8
1:	lsl r24
	rol r25
	brcs 3f            /* nine-bit partial remainder: certainly not below the divisor */
	cp r25, r22
	brcs 2f
3:	sub r25, r22
	inc r24
2:	dec r23
	brne 1b
	pop r23
	ret
ENDF __udivmodqi4
