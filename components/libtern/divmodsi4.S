/* __divmodsi4: signed 32-bit division. r25:r22 / r21:r18: quotient in r21:r18 (rounded
   toward zero), remainder in r25:r22 (with the sign of the dividend). Every other register
   keeps its value. On the reduced core the divisor is on the stack and the results go to
   memory (see TINY_DIVMODSI4). */
#include "libtern_asm.h"

	.text
.macro NEG32 r0_, r1_, r2_, r3_
	com \r3_
	com \r2_
	com \r1_
	neg \r0_
	sbci \r1_, 0xff
	sbci \r2_, 0xff
	sbci \r3_, 0xff
.endm

#if defined(__AVR_TINY__)
#define DIVMODSI4 __divmodsi4_r
#define UDIVMODSI4 __udivmodsi4_r
TINY_DIVMODSI4 __divmodsi4, DIVMODSI4
#else
#define DIVMODSI4 __divmodsi4
#define UDIVMODSI4 __udivmodsi4
#endif

FUNCTION DIVMODSI4
	push r27
	mov r27, r25
	eor r27, r21       /* bit 7: sign of the quotient */
	bst r25, 7         /* T: sign of the remainder */
	sbrs r25, 7
	rjmp 1f
	NEG32 r22, r23, r24, r25
1:	sbrs r21, 7
	rjmp 2f
	NEG32 r18, r19, r20, r21
2:	XCALL UDIVMODSI4
	sbrs r27, 7
	rjmp 3f
	NEG32 r18, r19, r20, r21
3:	brtc 4f
	NEG32 r22, r23, r24, r25
4:	pop r27
	ret
ENDF DIVMODSI4
