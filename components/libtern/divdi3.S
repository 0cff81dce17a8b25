/* 64-bit division with the ordinary calling convention: the dividend in r25:r18, the divisor
   in r17:r10, the result in r25:r18:
     __udivdi3  unsigned quotient       __umoddi3  unsigned remainder
     __divdi3   signed quotient         __moddi3   signed remainder (sign of the dividend)
   Every register but the result keeps its value. */
#include "libtern_asm.h"

	.text
/* Unsigned division of r25:r18 by r17:r10: quotient in r25:r18, remainder in r9:r2. */
udivmod64:
	CLEAR_R2_TO_R9
	ldi r26, 64
1:	lsl r18
	rol r19
	rol r20
	rol r21
	rol r22
	rol r23
	rol r24
	rol r25
	rol r2
	rol r3
	rol r4
	rol r5
	rol r6
	rol r7
	rol r8
	rol r9
	brcs 3f
	cp r2, r10
	cpc r3, r11
	cpc r4, r12
	cpc r5, r13
	cpc r6, r14
	cpc r7, r15
	cpc r8, r16
	cpc r9, r17
	brcs 2f
3:	sub r2, r10
	sbc r3, r11
	sbc r4, r12
	sbc r5, r13
	sbc r6, r14
	sbc r7, r15
	sbc r8, r16
	sbc r9, r17
	inc r18
2:	dec r26
	brne 1b
	ret

.macro SAVE
	PUSH_R2_TO_R17
	push r26
	push r27
.endm

.macro RESTORE_AND_RETURN
	pop r27
	pop r26
	POP_R17_TO_R2
	ret
.endm

/* r25:r18 = -r25:r18 */
.macro NEG_A
	com r25
	com r24
	com r23
	com r22
	com r21
	com r20
	com r19
	neg r18
	sbci r19, 0xff
	sbci r20, 0xff
	sbci r21, 0xff
	sbci r22, 0xff
	sbci r23, 0xff
	sbci r24, 0xff
	sbci r25, 0xff
.endm

/* Makes both operands non-negative; r27 bit 7: sign of the quotient, T: of the dividend. */
.macro ABSOLUTE_OPERANDS
	mov r27, r25
	eor r27, r17
	bst r25, 7
	sbrs r25, 7
	rjmp 7f
	NEG_A
7:	sbrs r17, 7
	rjmp 8f
	clr r2             /* r17:r10 = 0 - r17:r10, through r9:r2 */
	clr r3
	MOVW_ r4, r5, r2, r3
	MOVW_ r6, r7, r2, r3
	MOVW_ r8, r9, r2, r3
	sub r2, r10
	sbc r3, r11
	sbc r4, r12
	sbc r5, r13
	sbc r6, r14
	sbc r7, r15
	sbc r8, r16
	sbc r9, r17
	MOVW_ r10, r11, r2, r3
	MOVW_ r12, r13, r4, r5
	MOVW_ r14, r15, r6, r7
	MOVW_ r16, r17, r8, r9
8:
.endm

FUNCTION __udivdi3
	SAVE
	rcall udivmod64
	RESTORE_AND_RETURN
ENDF __udivdi3

FUNCTION __umoddi3
	SAVE
	rcall udivmod64
	R2_TO_R9_TO_RESULT
	RESTORE_AND_RETURN
ENDF __umoddi3

FUNCTION __divdi3
	SAVE
	ABSOLUTE_OPERANDS
	rcall udivmod64
	sbrs r27, 7
	rjmp 1f
	NEG_A
1:	RESTORE_AND_RETURN
ENDF __divdi3

FUNCTION __moddi3
	SAVE
	ABSOLUTE_OPERANDS
	rcall udivmod64
	R2_TO_R9_TO_RESULT
	brtc 1f
	NEG_A
1:	RESTORE_AND_RETURN
ENDF __moddi3
