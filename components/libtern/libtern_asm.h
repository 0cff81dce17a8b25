/* Shared definitions of the libtern assembler sources. Every source is preprocessed for one
   library variant (-mmcu=avr2 ... avr6, avrtiny, avrxmega2 ...), so the architecture macros of
   the compiler proper choose the instructions. */
#ifndef LIBTERN_ASM_H
#define LIBTERN_ASM_H

#if defined(__AVR_HAVE_JMP_CALL__)
#define XCALL call
#define XJMP jmp
#else
#define XCALL rcall
#define XJMP rjmp
#endif

/* The scratch register and the register that holds zero: r0 and r1, but r16 and r17 on the
   reduced core (avrtiny), which has only r16 ... r31. */
#if defined(__AVR_TINY__)
#define TMP_REG r16
#define ZERO_REG r17
#else
#define TMP_REG r0
#define ZERO_REG r1
#endif

/* Begins a global function NAME in the current section. */
.macro FUNCTION name
	.global \name
	.type \name, @function
\name:
.endm

.macro ENDF name
	.size \name, . - \name
.endm

/* Copies the register pair starting at SRC_LO to the pair starting at DST_LO. */
.macro MOVW_ dst_lo, dst_hi, src_lo, src_hi
#if defined(__AVR_HAVE_MOVW__)
	movw \dst_lo, \src_lo
#else
	mov \dst_lo, \src_lo
	mov \dst_hi, \src_hi
#endif
.endm

/* Calls the functions of a table of program-memory word addresses (the .ctors or .dtors
   list the linker scripts collect), walking Y from the address FROM to the address TO:
   ORDER forward calls the entry at Y and then steps Y on, backward steps Y back and then
   calls the entry at Y, so that the table is walked from its last entry to its first. Y and
   r17, which hold the place, are registers a called function keeps. */
.macro CALL_TABLE from, to, order
	ldi r17, hi8(\to)
	ldi r28, lo8(\from)
	ldi r29, hi8(\from)
	rjmp 2f
1:
.ifc \order, backward
	sbiw r28, 2
.endif
	MOVW_ r30, r31, r28, r29
#if defined(__AVR_HAVE_LPMX__)
	lpm r0, Z+
	lpm r31, Z
#else
	lpm
	push r0
	adiw r30, 1
	lpm
	mov r31, r0
	pop r0
#endif
	mov r30, r0
	icall
.ifc \order, forward
	adiw r28, 2
.endif
2:	cpi r28, lo8(\to)
	cpc r29, r17
	brne 1b
.endm

/* Sets the stack pointer to Y. A 16-bit one is written with interrupts held off between its
   two halves (the interrupt flag is restored before the last write, which takes effect before
   any interrupt); an 8-bit one (__AVR_SP8__, the tiny-stack variants: the device has no SPH)
   is one write. */
.macro SET_SP_FROM_Y
#if defined(__AVR_SP8__)
	out __SP_L__, r28
#else
	in r0, __SREG__
	cli
	out __SP_H__, r29
	out __SREG__, r0
	out __SP_L__, r28
#endif
.endm

/* Push and pop registers a called function must keep: one instruction word per register, as
   __prologue_saves__ is entered part of the way through its pushes. */
.macro PUSH_R10_TO_R17
	.irp n, 10, 11, 12, 13, 14, 15, 16, 17
	push r\n
	.endr
.endm

.macro PUSH_R2_TO_R17
	.irp n, 2, 3, 4, 5, 6, 7, 8, 9
	push r\n
	.endr
	PUSH_R10_TO_R17
.endm

.macro POP_R17_TO_R10
	.irp n, 17, 16, 15, 14, 13, 12, 11, 10
	pop r\n
	.endr
.endm

.macro POP_R17_TO_R2
	POP_R17_TO_R10
	.irp n, 9, 8, 7, 6, 5, 4, 3, 2
	pop r\n
	.endr
.endm

/* r9:r2 = 0 */
.macro CLEAR_R2_TO_R9
	.irp n, 2, 3, 4, 5, 6, 7, 8, 9
	clr r\n
	.endr
.endm

/* r25:r18 = r9:r2 */
.macro R2_TO_R9_TO_RESULT
	MOVW_ r18, r19, r2, r3
	MOVW_ r20, r21, r4, r5
	MOVW_ r22, r23, r6, r7
	MOVW_ r24, r25, r8, r9
.endm

/* r25:r18 shifted right once; TOP shifts the top byte, choosing what comes in. */
.macro SHIFT_RIGHT_ONCE_64 top
	\top r25
	ror r24
	ror r23
	ror r22
	ror r21
	ror r20
	ror r19
	ror r18
.endm

/* Defines the function NAME: r25:r18 shifted right (TOP as above) by the count in r16, the low
   byte of the int in r17:r16. Every register but the result keeps its value. */
.macro SHIFT_RIGHT_64 name, top
FUNCTION \name
	push r16
	rjmp 2f
1:
	SHIFT_RIGHT_ONCE_64 \top
2:	subi r16, 1
	brcc 1b
	pop r16
	ret
ENDF \name
.endm

/* Reduced core (avrtiny): arguments that do not fit into r25 ... r20 are on the stack, and
   results of more than four bytes are stored where the pointer in r25:r24 (the first argument)
   points. */
#if defined(__AVR_TINY__)
/* Z = the address of the first stack argument, PUSHED bytes having been pushed since the
   function was entered (above the stack pointer: one free byte, then the two-byte return
   address). */
.macro STACK_ARGUMENTS_TO_Z pushed
	in r30, __SP_L__
	in r31, __SP_H__
	subi r30, lo8(-(3 + \pushed))
	sbci r31, hi8(-(3 + \pushed))
.endm

/* The reduced core's entry NAME: the dividend in r23:r20, the divisor on the stack, quotient
   and remainder stored at r25:r24; the division itself is done by CORE, which takes the
   registers above. */
.macro TINY_DIVMODSI4 name, core
FUNCTION \name
	push r18
	push r19
	push r28
	push r29
	mov r28, r24
	mov r29, r25
	mov r25, r23
	mov r24, r22
	mov r23, r21
	mov r22, r20
	STACK_ARGUMENTS_TO_Z 4
	ld r18, Z+
	ld r19, Z+
	ld r20, Z+
	ld r21, Z
	rcall \core
	st Y+, r18
	st Y+, r19
	st Y+, r20
	st Y+, r21
	st Y+, r22
	st Y+, r23
	st Y+, r24
	st Y, r25
	pop r29
	pop r28
	pop r19
	pop r18
	ret
ENDF \name
.endm

/* CALL_TABLE of the reduced core, which has no LPM, ADIW or ICALL: flash is read through
   data space, where it appears at 0x4000, and a function is entered through its address
   pushed as a return address, above the address of the next step. The place is kept in Y
   and r18, registers a called function keeps. */
.macro TINY_CALL_TABLE from, to, order
	ldi r18, hi8(\to + 0x4000)
	ldi r28, lo8(\from + 0x4000)
	ldi r29, hi8(\from + 0x4000)
	rjmp 2f
.ifc \order, forward
1:	ld r30, Y+
	ld r31, Y+
.else
1:	ld r31, -Y
	ld r30, -Y
.endif
	ldi r16, pm_lo8(2f)
	push r16
	ldi r16, pm_hi8(2f)
	push r16
	push r30
	push r31
	ret
2:	cpi r28, lo8(\to + 0x4000)
	cpc r29, r18
	brne 1b
.endm

/* Z = r23:r22 + OFFSET */
.macro Z_FROM_R22 offset
	mov r30, r22
	mov r31, r23
	subi r30, lo8(-(\offset))
	sbci r31, hi8(-(\offset))
.endm
/* Defines the function NAME: the 64-bit integer on the stack shifted by the count after it (of
   which the low byte counts) and stored at r25:r24; KIND is lsl, lsr or asr. */
.macro TINY_SHIFT_64 name, kind
FUNCTION \name
	STACK_ARGUMENTS_TO_Z 0
	mov r26, r24
	mov r27, r25
	ldi r20, 8
1:	ld r16, Z+
	st X+, r16
	dec r20
	brne 1b
	ld r21, Z
	rjmp 4f
2:	ldi r20, 7
.ifc \kind, lsl
	mov r26, r24
	mov r27, r25
	ld r16, X
	lsl r16
	st X+, r16
3:	ld r16, X
	rol r16
	st X+, r16
.else
	ld r16, -X                 /* X is just above the result */
	\kind r16
	st X, r16
3:	ld r16, -X
	ror r16
	st X, r16
.endif
	dec r20
	brne 3b
.ifnc \kind, lsl
	subi r26, 0xf8              /* X += 8 */
	sbci r27, 0xff
.endif
4:	subi r21, 1
	brcc 2b
	ret
ENDF \name
.endm
#endif

#endif
