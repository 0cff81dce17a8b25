/* Shared definitions of the libtern assembler sources. Every source is preprocessed for one
   library variant (-mmcu=avr2 ... avr6), so the architecture macros of the compiler proper
   choose the instructions. */
#ifndef LIBTERN_ASM_H
#define LIBTERN_ASM_H

#if defined(__AVR_HAVE_JMP_CALL__)
#define XCALL call
#define XJMP jmp
#else
#define XCALL rcall
#define XJMP rjmp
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

#endif
