/* __do_global_dtors: calls the destructors listed in .dtors, first entry first, when the
   program ends through exit (section .fini6). */
#include "libtern_asm.h"

	.section .fini6, "ax", @progbits
FUNCTION __do_global_dtors
	ldi r17, hi8(__dtors_end)
	ldi r28, lo8(__dtors_start)
	ldi r29, hi8(__dtors_start)
	rjmp 2f
1:	MOVW_ r30, r31, r28, r29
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
	adiw r28, 2
2:	cpi r28, lo8(__dtors_end)
	cpc r29, r17
	brne 1b
ENDF __do_global_dtors
