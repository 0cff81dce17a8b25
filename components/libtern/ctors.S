/* __do_global_ctors: calls the constructors listed in .ctors (program-memory word addresses,
   collected by the linker scripts between __ctors_start and __ctors_end) from the last entry
   to the first, before main (section .init6). The compiler proper references it from every
   translation unit that has a constructor. */
#include "libtern_asm.h"

	.section .init6, "ax", @progbits
FUNCTION __do_global_ctors
	ldi r17, hi8(__ctors_start)
	ldi r28, lo8(__ctors_end)
	ldi r29, hi8(__ctors_end)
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
2:	cpi r28, lo8(__ctors_start)
	cpc r29, r17
	brne 1b
ENDF __do_global_ctors
