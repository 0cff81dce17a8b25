/* __muldi3 of the reduced core (avrtiny): the product of two 64-bit integers. Both factors are
   on the stack, the product is stored where r25:r24 points. Sixteen registers hold neither
   factor, so the product is formed in memory: for each of the 64 bits of the first factor
   (shifted right), the second factor (shifted left) is added when the bit is set. r18, r19,
   r28 and r29 keep their values. */
#include "../libtern_asm.h"

	.text
FUNCTION __muldi3
	push r18
	STACK_ARGUMENTS_TO_Z 1
	mov r22, r30               /* r23:r22: the first factor, the second 8 bytes above it */
	mov r23, r31
	mov r26, r24
	mov r27, r25
	ldi r20, 8
1:	st X+, ZERO_REG            /* product = 0 */
	dec r20
	brne 1b
	ldi r21, 64
2:	mov r30, r22
	mov r31, r23
	ld r16, Z
	sbrs r16, 0
	rjmp 4f
	mov r26, r24               /* product += second factor */
	mov r27, r25
	Z_FROM_R22 8
	ldi r20, 8
	clc
3:	ld r16, X
	ld r18, Z+
	adc r16, r18
	st X+, r16
	dec r20
	brne 3b
4:	Z_FROM_R22 8               /* second factor <<= 1 */
	ldi r20, 8
	clc
5:	ld r16, Z
	rol r16
	st Z+, r16
	dec r20
	brne 5b
	Z_FROM_R22 8               /* first factor >>= 1, from its top byte down */
	ldi r20, 8
	clc
6:	ld r16, -Z
	ror r16
	st Z, r16
	dec r20
	brne 6b
	dec r21
	brne 2b
	pop r18
	ret
ENDF __muldi3
