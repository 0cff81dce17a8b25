/* __do_copy_data: copies the initial values of .data (and .rodata, which the linker scripts
   place with it) from flash to RAM at start-up. The compiler proper references it from every
   translation unit that has initialised data; the start files run section .init4. */
#include "libtern_asm.h"

	.section .init4, "ax", @progbits
FUNCTION __do_copy_data
	ldi r17, hi8(__data_end)
	ldi r26, lo8(__data_start)
	ldi r27, hi8(__data_start)
	ldi r30, lo8(__data_load_start)
	ldi r31, hi8(__data_load_start)
#if defined(__AVR_HAVE_ELPM__)
	/* The initial values may lie above the first 64 KiB of flash. */
	ldi r16, hh8(__data_load_start)
	out __RAMPZ__, r16
#endif
	rjmp 2f
1:
#if defined(__AVR_HAVE_ELPMX__)
	elpm r0, Z+
#elif defined(__AVR_HAVE_ELPM__)
	elpm
	adiw r30, 1
	brne 3f
	in r16, __RAMPZ__
	inc r16
	out __RAMPZ__, r16
3:
#elif defined(__AVR_HAVE_LPMX__)
	lpm r0, Z+
#else
	lpm
	adiw r30, 1
#endif
	st X+, r0
2:	cpi r26, lo8(__data_end)
	cpc r27, r17
	brne 1b
#if defined(__AVR_HAVE_ELPM__)
	out __RAMPZ__, r1
#endif
ENDF __do_copy_data
