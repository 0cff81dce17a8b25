/* __muldi3: r25:r18 = r25:r18 * r17:r10 (64 bits), with the ordinary calling convention:
   the caller's r2-r17, r26-r31 and r1 (zero) keep their values as well. */
#include "libtern_asm.h"

	.text
FUNCTION __muldi3
	push r2
	push r3
	push r4
	push r5
	push r6
	push r7
	push r8
	push r9
	push r10
	push r11
	push r12
	push r13
	push r14
	push r15
	push r16
	push r17
	clr r2
	clr r3
	clr r4
	clr r5
	clr r6
	clr r7
	clr r8
	clr r9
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
	lsr r25
	ror r24
	ror r23
	ror r22
	ror r21
	ror r20
	ror r19
	ror r18
	mov r0, r18
	or r0, r19
	or r0, r20
	or r0, r21
	or r0, r22
	or r0, r23
	or r0, r24
	or r0, r25
	brne 1b
	MOVW_ r18, r19, r2, r3
	MOVW_ r20, r21, r4, r5
	MOVW_ r22, r23, r6, r7
	MOVW_ r24, r25, r8, r9
	pop r17
	pop r16
	pop r15
	pop r14
	pop r13
	pop r12
	pop r11
	pop r10
	pop r9
	pop r8
	pop r7
	pop r6
	pop r5
	pop r4
	pop r3
	pop r2
	ret
ENDF __muldi3
