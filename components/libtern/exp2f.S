/* exp2f(x) = pow(2, x). The C library has no exp2; LLVM's optimiser turns pow(2.0, x) into a
   call of exp2f. x arrives in r25:r22 and becomes pow's second argument (r21:r18); the first is
   2.0f (0x40000000). */
#include "libtern_asm.h"

	.text
FUNCTION exp2f
	MOVW_ r18, r19, r22, r23
	MOVW_ r20, r21, r24, r25
	ldi r25, 0x40
	ldi r24, 0
	ldi r23, 0
	ldi r22, 0
	XJMP pow
ENDF exp2f
