/* __divmodhi4: signed 16-bit division. r25:r24 / r23:r22: quotient in r23:r22 (rounded
   toward zero), remainder in r25:r24 (with the sign of the dividend). Every other register
   keeps its value. */
#include "libtern_asm.h"

	.text
FUNCTION __divmodhi4
	push r21
	mov r21, r25
	eor r21, r23       /* bit 7: sign of the quotient */
	bst r25, 7         /* T: sign of the remainder */
	sbrs r25, 7
	rjmp 1f
	com r25
	neg r24
	sbci r25, 0xff
1:	sbrs r23, 7
	rjmp 2f
	com r23
	neg r22
	sbci r23, 0xff
2:	XCALL __udivmodhi4
	sbrs r21, 7
	rjmp 3f
	com r23
	neg r22
	sbci r23, 0xff
3:	brtc 4f
	com r25
	neg r24
	sbci r25, 0xff
4:	pop r21
	ret
ENDF __divmodhi4
