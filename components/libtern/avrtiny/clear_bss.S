/* __do_clear_bss of the reduced core (avrtiny): sets .bss to zero at start-up (section
   .init4). __zero_reg__ is r17 on this core. */
#include "../libtern_asm.h"

	.section .init4, "ax", @progbits
FUNCTION __do_clear_bss
	ldi r18, hi8(__bss_end)
	ldi r26, lo8(__bss_start)
	ldi r27, hi8(__bss_start)
	rjmp 2f
1:	st X+, r17
2:	cpi r26, lo8(__bss_end)
	cpc r27, r18
	brne 1b
ENDF __do_clear_bss
