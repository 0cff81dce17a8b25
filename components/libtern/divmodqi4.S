/* __divmodqi4: signed 8-bit division. r24 / r22: quotient in r24 (rounded toward zero),
   remainder in r25 (with the sign of the dividend). Every other register keeps its value. */
#include "libtern_asm.h"

	.text
FUNCTION __divmodqi4
	push r22
	push r23
	mov r23, r24
	eor r23, r22       /* bit 7: sign of the quotient */
	bst r24, 7         /* T: sign of the remainder */
	sbrc r24, 7
	neg r24
	sbrc r22, 7
	neg r22
	XCALL __udivmodqi4
	sbrc r23, 7
	neg r24
	brtc 1f
	neg r25
1:	pop r23
	pop r22
	ret
ENDF __divmodqi4
