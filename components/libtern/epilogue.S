/* __epilogue_restores__: the shared function epilogue matching __prologue_saves__. The caller
   points Y just below its saved registers, puts their number N in r30 and jumps to
   __epilogue_restores__ + 2 * (18 - N); the registers are restored, the stack pointer is set
   above them and control returns to the caller's caller. */
#include "libtern_asm.h"

	.text
FUNCTION __epilogue_restores__
	ldd r2, Y+18
	ldd r3, Y+17
	ldd r4, Y+16
	ldd r5, Y+15
	ldd r6, Y+14
	ldd r7, Y+13
	ldd r8, Y+12
	ldd r9, Y+11
	ldd r10, Y+10
	ldd r11, Y+9
	ldd r12, Y+8
	ldd r13, Y+7
	ldd r14, Y+6
	ldd r15, Y+5
	ldd r16, Y+4
	ldd r17, Y+3
	ldd r26, Y+2       /* the saved r28 */
	ldd r27, Y+1       /* the saved r29 */
	add r28, r30
	adc r29, r1
	SET_SP_FROM_Y
	MOVW_ r28, r29, r26, r27
	ret
ENDF __epilogue_restores__
