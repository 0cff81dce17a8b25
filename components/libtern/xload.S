/* Loads from a 24-bit address in r21:r31:r30: RAM when bit 7 of r21 is set, flash otherwise.
     __xload_1: r22       __xload_2: r23:r22       __xload_4: r25:r22
   Every other register, RAMPZ included, keeps its value. Only devices with more than 64 KiB
   of flash have these. */
#include "libtern_asm.h"

#if defined(__AVR_HAVE_ELPMX__)
	.text
.macro LOAD_BYTE reg
	sbrc r21, 7
	ld \reg, Z+
	sbrs r21, 7
	elpm \reg, Z+
.endm

.macro BEGIN
	push r30
	push r31
	in r0, __RAMPZ__
	push r0
	sbrs r21, 7
	out __RAMPZ__, r21
.endm

.macro END
	pop r0
	out __RAMPZ__, r0
	pop r31
	pop r30
	ret
.endm

FUNCTION __xload_1
	BEGIN
	LOAD_BYTE r22
	END
ENDF __xload_1

FUNCTION __xload_2
	BEGIN
	LOAD_BYTE r22
	LOAD_BYTE r23
	END
ENDF __xload_2

FUNCTION __xload_4
	BEGIN
	LOAD_BYTE r22
	LOAD_BYTE r23
	LOAD_BYTE r24
	LOAD_BYTE r25
	END
ENDF __xload_4
#endif
