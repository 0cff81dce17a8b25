/* Products of a 32-bit number and a widened 16-bit one, as the C library calls them:
   r25:r22 = r21:r18 * r27:r26, with r27:r26 extended to 32 bits by
     __muluhisi3   zeros
     __mulshisi3   its sign
     __mulohisi3   ones (the 16-bit part of a negative constant)
   Every other register keeps its value. */
#include "libtern_asm.h"

	.text
FUNCTION __muluhisi3
	MOVW_ r22, r23, r26, r27
	clr r24
	clr r25
	rjmp 1f
ENDF __muluhisi3

FUNCTION __mulshisi3
	MOVW_ r22, r23, r26, r27
	clr r24
	clr r25
	sbrs r27, 7
	rjmp 1f
	com r24
	com r25
	rjmp 1f
ENDF __mulshisi3

FUNCTION __mulohisi3
	MOVW_ r22, r23, r26, r27
	ldi r24, 0xff
	ldi r25, 0xff
1:	XJMP __mulsi3
ENDF __mulohisi3
