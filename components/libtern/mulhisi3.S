/* Products of two 16-bit numbers widened to 32 bits, as the C library calls them:
   r25:r22 = r19:r18 * r27:r26, with the operands zero- or sign-extended:
     __umulhisi3   unsigned * unsigned
     __mulhisi3    signed * signed
     __usmulhisi3  unsigned (r19:r18) * signed (r27:r26)
   Every other register keeps its value. */
#include "libtern_asm.h"

	.text
/* Forms the 32-bit operands in r25:r22 (from r27:r26) and r21:r18 (from r19:r18), with r20
   and r21 already saved by the caller of this macro. */
.macro WIDEN signed_a, signed_b
	MOVW_ r22, r23, r26, r27
	clr r24
	clr r25
	.if \signed_a
	sbrc r27, 7
	com r24
	sbrc r27, 7
	com r25
	.endif
	clr r20
	clr r21
	.if \signed_b
	sbrc r19, 7
	com r20
	sbrc r19, 7
	com r21
	.endif
.endm

FUNCTION __umulhisi3
	push r20
	push r21
	WIDEN 0, 0
	rjmp 1f
ENDF __umulhisi3

FUNCTION __mulhisi3
	push r20
	push r21
	WIDEN 1, 1
	rjmp 1f
ENDF __mulhisi3

FUNCTION __usmulhisi3
	push r20
	push r21
	WIDEN 1, 0
1:	XCALL __mulsi3
	pop r21
	pop r20
	ret
ENDF __usmulhisi3
