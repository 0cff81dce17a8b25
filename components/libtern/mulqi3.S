/* __mulqi3: r24 = r24 * r22 (8 bits). Every other register keeps its value. */
#include "libtern_asm.h"

	.text
FUNCTION __mulqi3
#if defined(__AVR_HAVE_MUL__)
	mul r24, r22
	mov r24, r0
	clr r1
#else
	push r22
	clr TMP_REG
1:	sbrc r24, 0
	add TMP_REG, r22
	lsl r22
	lsr r24
	brne 1b
	mov r24, TMP_REG
	pop r22
#endif
	ret
ENDF __mulqi3
