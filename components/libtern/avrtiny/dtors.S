/* __do_global_dtors of the reduced core (avrtiny): calls the destructors listed in .dtors
   (program-memory word addresses between __dtors_start and __dtors_end) from the last entry
   to the first, after main returns (section .fini6): the reverse of the constructors' order.
   Flash is read through data space, where it appears at 0x4000; a destructor is entered
   through its address pushed as a return address. */
#include "../libtern_asm.h"

	.section .fini6, "ax", @progbits
FUNCTION __do_global_dtors
	ldi r18, hi8(__dtors_start + 0x4000)
	ldi r28, lo8(__dtors_end + 0x4000)
	ldi r29, hi8(__dtors_end + 0x4000)
	rjmp 2f
1:	ld r31, -Y
	ld r30, -Y
	ldi r16, pm_lo8(2f)
	push r16
	ldi r16, pm_hi8(2f)
	push r16
	push r30
	push r31
	ret
2:	cpi r28, lo8(__dtors_start + 0x4000)
	cpc r29, r18
	brne 1b
ENDF __do_global_dtors
