/* __do_global_dtors: calls the destructors listed in .dtors (program-memory word addresses
   between __dtors_start and __dtors_end) from the last entry to the first, when the program
   ends through exit (section .fini6): the exact reverse of the order in which the constructors
   run, since the compiler proper lists both in the same order. */
#include "libtern_asm.h"

	.section .fini6, "ax", @progbits
FUNCTION __do_global_dtors
	ldi r17, hi8(__dtors_start)
	ldi r28, lo8(__dtors_end)
	ldi r29, hi8(__dtors_end)
	rjmp 2f
1:	sbiw r28, 2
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
2:	cpi r28, lo8(__dtors_start)
	cpc r29, r17
	brne 1b
ENDF __do_global_dtors
