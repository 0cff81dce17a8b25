/* __do_global_ctors: calls the constructors listed in .ctors (program-memory word addresses,
   collected by the linker scripts between __ctors_start and __ctors_end) from the first entry
   to the last, before main (section .init6). The compiler proper lists each object's
   constructors in the order they are to run, so objects' constructors run in link order. It
   references this function from every translation unit that has a constructor. */
#include "libtern_asm.h"

	.section .init6, "ax", @progbits
FUNCTION __do_global_ctors
	ldi r17, hi8(__ctors_end)
	ldi r28, lo8(__ctors_start)
	ldi r29, hi8(__ctors_start)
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
2:	cpi r28, lo8(__ctors_end)
	cpc r29, r17
	brne 1b
ENDF __do_global_ctors
