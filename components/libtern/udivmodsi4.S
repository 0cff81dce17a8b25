/* __udivmodsi4: unsigned 32-bit division. r25:r22 / r21:r18: quotient in r21:r18,
   remainder in r25:r22. Every other register keeps its value. On the reduced core the
   divisor is on the stack and the results go to memory (see TINY_DIVMODSI4); the routine
   that takes the registers is __udivmodsi4_r there. */
#include "libtern_asm.h"

	.text
#if defined(__AVR_TINY__)
#define UDIVMODSI4 __udivmodsi4_r
TINY_DIVMODSI4 __udivmodsi4, UDIVMODSI4
#else
#define UDIVMODSI4 __udivmodsi4
#endif

FUNCTION UDIVMODSI4
	push r26
	push r27
	push r28
	push r30
	push r31
	MOVW_ r26, r27, r22, r23   /* the dividend, which becomes the quotient */
	MOVW_ r30, r31, r24, r25
	clr r22
	clr r23
	clr r24
	clr r25
	ldi r28, 32
1:	lsl r26
	rol r27
	rol r30
	rol r31
	rol r22
	rol r23
	rol r24
	rol r25
	brcs 3f
	cp r22, r18
	cpc r23, r19
	cpc r24, r20
	cpc r25, r21
	brcs 2f
3:	sub r22, r18
	sbc r23, r19
	sbc r24, r20
	sbc r25, r21
	inc r26
2:	dec r28
	brne 1b
	MOVW_ r18, r19, r26, r27
	MOVW_ r20, r21, r30, r31
	pop r31
	pop r30
	pop r28
	pop r27
	pop r26
	ret
ENDF UDIVMODSI4
