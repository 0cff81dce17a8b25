/* __lshrdi3: r25:r18 shifted right, with zeros coming in by the count in r16 (the low byte of the
   int in r17:r16). Every register but the result keeps its value. */
#include "libtern_asm.h"

	.text
FUNCTION __lshrdi3
	push r16
	rjmp 2f
1:
	lsr r25
	ror r24
	ror r23
	ror r22
	ror r21
	ror r20
	ror r19
	ror r18
2:	subi r16, 1
	brcc 1b
	pop r16
	ret
ENDF __lshrdi3
