/* Products of two 32-bit numbers widened to 64 bits: r25:r18 = r25:r22 * r21:r18, both
   operands zero-extended (__umulsidi3) or sign-extended (__mulsidi3). Every register but
   the result keeps its value. */
#include "libtern_asm.h"

	.text
.macro SPREAD signed_
	PUSH_R10_TO_R17
	MOVW_ r10, r11, r18, r19   /* second operand to r17:r10 */
	MOVW_ r12, r13, r20, r21
	clr r14
	clr r15
	clr r16
	clr r17
	.if \signed_
	sbrs r21, 7
	rjmp 5f
	com r14
	com r15
	com r16
	com r17
5:
	.endif
	MOVW_ r18, r19, r22, r23   /* first operand to r25:r18 */
	MOVW_ r20, r21, r24, r25
	clr r22
	clr r23
	clr r24
	clr r25
	.if \signed_
	sbrs r21, 7
	rjmp 6f
	com r22
	com r23
	com r24
	com r25
6:
	.endif
.endm

FUNCTION __umulsidi3
	SPREAD 0
	rjmp 1f
ENDF __umulsidi3

FUNCTION __mulsidi3
	SPREAD 1
1:	XCALL __muldi3
	POP_R17_TO_R10
	ret
ENDF __mulsidi3
