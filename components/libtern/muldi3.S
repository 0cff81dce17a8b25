/* __muldi3: r25:r18 = r25:r18 * r17:r10 (64 bits), with the ordinary calling convention:
   the caller's r2-r17, r26-r31 and r1 (zero) keep their values as well. */
#include "libtern_asm.h"

	.text
FUNCTION __muldi3
	PUSH_R2_TO_R17
	CLEAR_R2_TO_R9
1:	sbrs r18, 0
	rjmp 2f
	add r2, r10
	adc r3, r11
	adc r4, r12
	adc r5, r13
	adc r6, r14
	adc r7, r15
	adc r8, r16
	adc r9, r17
2:	lsl r10
	rol r11
	rol r12
	rol r13
	rol r14
	rol r15
	rol r16
	rol r17
	SHIFT_RIGHT_ONCE_64 lsr
	mov r0, r18
	or r0, r19
	or r0, r20
	or r0, r21
	or r0, r22
	or r0, r23
	or r0, r24
	or r0, r25
	brne 1b
	R2_TO_R9_TO_RESULT
	POP_R17_TO_R2
	ret
ENDF __muldi3
