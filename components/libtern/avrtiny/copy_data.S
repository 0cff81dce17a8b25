/* __do_copy_data of the reduced core (avrtiny): copies the initial values of .data from flash
   to RAM at start-up (section .init4). The reduced core has no LPM; its flash is read through
   data space, where it appears at 0x4000. Only r16 ... r31 exist, r16 is __tmp_reg__. */
#include "../libtern_asm.h"

	.section .init4, "ax", @progbits
FUNCTION __do_copy_data
	ldi r18, hi8(__data_end)
	ldi r26, lo8(__data_start)
	ldi r27, hi8(__data_start)
	ldi r30, lo8(__data_load_start + 0x4000)
	ldi r31, hi8(__data_load_start + 0x4000)
	rjmp 2f
1:	ld r16, Z+
	st X+, r16
2:	cpi r26, lo8(__data_end)
	cpc r27, r18
	brne 1b
ENDF __do_copy_data
