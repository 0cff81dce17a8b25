/* __ashldi3: r25:r18 shifted left by the count in r16 (the low byte of the
   int in r17:r16). Every register but the result keeps its value. */
#include "libtern_asm.h"

	.text
#if defined(__AVR_TINY__)
TINY_SHIFT_64 __ashldi3, lsl
#else
FUNCTION __ashldi3
	push r16
	rjmp 2f
1:
	lsl r18
	rol r19
	rol r20
	rol r21
	rol r22
	rol r23
	rol r24
	rol r25
2:	subi r16, 1
	brcc 1b
	pop r16
	ret
ENDF __ashldi3
#endif
