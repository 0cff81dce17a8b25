/* __do_global_ctors of the reduced core (avrtiny): calls the constructors listed in .ctors
   (program-memory word addresses between __ctors_start and __ctors_end) from the first entry
   to the last, before main (section .init6), as the compiler proper lists them. Flash is read
   through data space, where it appears at 0x4000; the pointer and the end live in registers a
   called function keeps (Y, r18), and a constructor is entered through its address pushed as
   a return address. */
#include "../libtern_asm.h"

	.section .init6, "ax", @progbits
FUNCTION __do_global_ctors
	ldi r18, hi8(__ctors_end + 0x4000)
	ldi r28, lo8(__ctors_start + 0x4000)
	ldi r29, hi8(__ctors_start + 0x4000)
	rjmp 2f
1:	ld r30, Y+
	ld r31, Y+
	ldi r16, pm_lo8(2f)
	push r16
	ldi r16, pm_hi8(2f)
	push r16
	push r30
	push r31
	ret
2:	cpi r28, lo8(__ctors_end + 0x4000)
	cpc r29, r18
	brne 1b
ENDF __do_global_ctors
