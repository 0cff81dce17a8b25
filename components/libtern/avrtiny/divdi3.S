/* 64-bit division of the reduced core (avrtiny): __udivdi3, __umoddi3, __divdi3, __moddi3.
   Dividend and divisor are on the stack, the result is stored where r25:r24 points. The
   division works in memory: the dividend's place on the stack becomes the quotient, the
   result's place holds the remainder while the quotient forms. Quotients round toward zero,
   remainders have the sign of the dividend; division by zero gives all ones as the unsigned
   quotient and the dividend as the remainder. r18, r19, r28 and r29 keep their values. */
#include "../libtern_asm.h"

	.text
/* Saves r18 and r19 and points r23:r22 at the dividend (the divisor is 8 bytes above it). */
.macro ENTER_64
	push r18
	push r19
	STACK_ARGUMENTS_TO_Z 2
	mov r22, r30
	mov r23, r31
.endm

/* Copies the quotient to the result. */
.macro QUOTIENT_TO_RESULT
	mov r30, r22
	mov r31, r23
	mov r26, r24
	mov r27, r25
	ldi r20, 8
1:	ld r16, Z+
	st X+, r16
	dec r20
	brne 1b
.endm

/* Negates the 64-bit integer at Z. */
negate_64:
	ldi r20, 8
	clc
1:	ld r16, Z
	mov r18, ZERO_REG
	sbc r18, r16
	st Z+, r18
	dec r20
	brne 1b
	ret

/* The operand at r23:r22 + OFFSET made positive; T is not touched. */
.macro MAKE_POSITIVE offset
	Z_FROM_R22 (\offset+7)
	ld r16, Z
	Z_FROM_R22 \offset
	sbrc r16, 7
	rcall negate_64
.endm

/* The unsigned division: r23:r22 points at dividend (becomes the quotient) and divisor, the
   remainder forms at r25:r24. */
udivmod_64:
	mov r26, r24
	mov r27, r25
	ldi r20, 8
1:	st X+, ZERO_REG            /* remainder = 0 */
	dec r20
	brne 1b
	ldi r21, 64
2:	mov r30, r22               /* remainder:dividend <<= 1 */
	mov r31, r23
	mov r26, r24
	mov r27, r25
	ldi r20, 8
	clc
3:	ld r16, Z
	rol r16
	st Z+, r16
	dec r20
	brne 3b
	ldi r20, 8
4:	ld r16, X
	rol r16
	st X+, r16
	dec r20
	brne 4b
	sbc r19, r19               /* r19 = 0xff: the remainder has 65 bits now */
	mov r26, r24               /* remainder -= divisor */
	mov r27, r25
	ldi r20, 8
	clc
5:	ld r16, X
	ld r18, Z+
	sbc r16, r18
	st X+, r16
	dec r20
	brne 5b
	brcc 7f
	sbrc r19, 0
	rjmp 7f
	mov r26, r24               /* below the divisor: add it back, the quotient bit stays 0 */
	mov r27, r25
	Z_FROM_R22 8
	ldi r20, 8
	clc
6:	ld r16, X
	ld r18, Z+
	adc r16, r18
	st X+, r16
	dec r20
	brne 6b
	rjmp 8f
7:	mov r30, r22               /* quotient bit = 1 */
	mov r31, r23
	ld r16, Z
	ori r16, 1
	st Z, r16
8:	dec r21
	brne 2b
	ret

FUNCTION __udivdi3
	ENTER_64
	rcall udivmod_64
	QUOTIENT_TO_RESULT
	pop r19
	pop r18
	ret
ENDF __udivdi3

FUNCTION __umoddi3
	ENTER_64
	rcall udivmod_64
	pop r19
	pop r18
	ret
ENDF __umoddi3

FUNCTION __divdi3
	ENTER_64
	Z_FROM_R22 7
	ld r16, Z
	Z_FROM_R22 15
	ld r18, Z
	eor r16, r18
	bst r16, 7                 /* T: the quotient is negative */
	MAKE_POSITIVE 0
	MAKE_POSITIVE 8
	rcall udivmod_64
	QUOTIENT_TO_RESULT
	rjmp negate_result
ENDF __divdi3

FUNCTION __moddi3
	ENTER_64
	Z_FROM_R22 7
	ld r16, Z
	bst r16, 7                 /* T: the remainder is negative */
	MAKE_POSITIVE 0
	MAKE_POSITIVE 8
	rcall udivmod_64
negate_result:
	mov r30, r24
	mov r31, r25
	brtc 1f
	rcall negate_64
1:	pop r19
	pop r18
	ret
ENDF __moddi3
