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
	in r29, __SP_H__
	sub r28, r26
	sbc r29, r27
	in r0, __SREG__
	cli
	out __SP_H__, r29
	out __SREG__, r0
	out __SP_L__, r28
	ijmp
ENDF __prologue_saves__
