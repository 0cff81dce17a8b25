/* __prologue_saves__: the shared function prologue of C library code compiled to call it.
   The caller jumps to __prologue_saves__ + 2 * (18 - N), with r27:r26 holding the size of its
   stack frame and r31:r30 the program-memory word address to continue at; the last N of
   r2 ... r17, r28, r29 are pushed, the frame is made, Y points to it, and control goes on at Z. */
#include "libtern_asm.h"

	.text
FUNCTION __prologue_saves__
	PUSH_R2_TO_R17
	push r28
	push r29
	in r28, __SP_L__
#if defined(__AVR_SP8__)
	ldi r29, 0         /* an 8-bit stack pointer: no SPH */
#else
	in r29, __SP_H__
#endif
	sub r28, r26
	sbc r29, r27
	SET_SP_FROM_Y
	ijmp
ENDF __prologue_saves__
