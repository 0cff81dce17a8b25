/* __mulhi3: r25:r24 = r25:r24 * r23:r22 (16 bits). Every other register keeps its value. */
#include "libtern_asm.h"

	.text
FUNCTION __mulhi3
	push r20
	push r21
#if defined(__AVR_HAVE_MUL__)
	mul r24, r22
	movw r20, r0
	mul r24, r23
	add r21, r0
	mul r25, r22
	add r21, r0
	clr r1
#else
	push r22
	push r23
	clr r20
	clr r21
1:	sbrs r24, 0
	rjmp 2f
	add r20, r22
	adc r21, r23
2:	lsl r22
	rol r23
	lsr r25
	ror r24
	cp r24, ZERO_REG
	cpc r25, ZERO_REG
	brne 1b
	pop r23
	pop r22
#endif
	MOVW_ r24, r25, r20, r21
	pop r21
	pop r20
	ret
ENDF __mulhi3
