/* __mulsi3: r25:r22 = r25:r22 * r21:r18 (32 bits). Every other register keeps its value.
   On the reduced core the second factor is on the stack; __mulsi3 loads it into r21:r18 and
   multiplies in __mulsi3_r, the same routine under another name. */
#include "libtern_asm.h"

	.text
#if defined(__AVR_TINY__)
#define MULSI3 __mulsi3_r
FUNCTION __mulsi3
	push r18
	push r19
	push r20
	push r21
	push r30
	push r31
	STACK_ARGUMENTS_TO_Z 6
	ld r18, Z+
	ld r19, Z+
	ld r20, Z+
	ld r21, Z
	rcall MULSI3
	pop r31
	pop r30
	pop r21
	pop r20
	pop r19
	pop r18
	ret
ENDF __mulsi3
#else
#define MULSI3 __mulsi3
#endif

FUNCTION MULSI3
	push r26
	push r27
	push r30
	push r31
#if defined(__AVR_HAVE_MUL__)
	push r28
	clr r28            /* a zero while r1 holds products */
	mul r22, r18       /* a0*b0: bytes 0-1 */
	movw r26, r0
	mul r23, r19       /* a1*b1: bytes 2-3 */
	movw r30, r0
	mul r22, r19       /* a0*b1: bytes 1-2 */
	add r27, r0
	adc r30, r1
	adc r31, r28
	mul r23, r18       /* a1*b0: bytes 1-2 */
	add r27, r0
	adc r30, r1
	adc r31, r28
	mul r22, r20       /* a0*b2: bytes 2-3 */
	add r30, r0
	adc r31, r1
	mul r24, r18       /* a2*b0: bytes 2-3 */
	add r30, r0
	adc r31, r1
	mul r22, r21       /* byte 3 only from here on */
	add r31, r0
	mul r23, r20
	add r31, r0
	mul r24, r19
	add r31, r0
	mul r25, r18
	add r31, r0
	clr r1
	pop r28
#else
	push r18
	push r19
	push r20
	push r21
	clr r26
	clr r27
	clr r30
	clr r31
1:	sbrs r22, 0
	rjmp 2f
	add r26, r18
	adc r27, r19
	adc r30, r20
	adc r31, r21
2:	lsl r18
	rol r19
	rol r20
	rol r21
	lsr r25
	ror r24
	ror r23
	ror r22
	cp r22, ZERO_REG
	cpc r23, ZERO_REG
	cpc r24, ZERO_REG
	cpc r25, ZERO_REG
	brne 1b
	pop r21
	pop r20
	pop r19
	pop r18
#endif
	MOVW_ r22, r23, r26, r27
	MOVW_ r24, r25, r30, r31
	pop r31
	pop r30
	pop r27
	pop r26
	ret
ENDF MULSI3
