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

#endif
