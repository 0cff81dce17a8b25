/* __udivmodhi4: unsigned 16-bit division. r25:r24 / r23:r22: quotient in r23:r22, remainder
   in r25:r24. Every other register keeps its value. */
#include "libtern_asm.h"

	.text
FUNCTION __udivmodhi4
	push r21
	push r26
	push r27
	MOVW_ r26, r27, r24, r25   /* the dividend, which becomes the quotient */
	clr r24
	clr r25
	ldi r21, 16
1:	lsl r26
	rol r27
	rol r24
	rol r25
	brcs 3f
	cp r24, r22
	cpc r25, r23
	brcs 2f
3:	sub r24, r22
	sbc r25, r23
	inc r26
2:	dec r21
	brne 1b
	MOVW_ r22, r23, r26, r27
	pop r27
	pop r26
	pop r21
	ret
ENDF __udivmodhi4
