/* Jumps through a table of program-memory word addresses in the first 64 KiB of flash:
   __tablejump2__ takes the word address of the entry in Z, __tablejump__ its byte address. */
#include "libtern_asm.h"

	.text
FUNCTION __tablejump2__
	lsl r30
	rol r31
ENDF __tablejump2__
FUNCTION __tablejump__
#if defined(__AVR_HAVE_LPMX__)
	lpm r0, Z+
	lpm r31, Z
	mov r30, r0
#else
	lpm
	adiw r30, 1
	push r0
	lpm
	mov r31, r0
	pop r30
#endif
	ijmp
ENDF __tablejump__
