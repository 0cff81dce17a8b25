/* __do_global_ctors of the reduced core (avrtiny): calls the constructors listed in .ctors
   (program-memory word addresses between __ctors_start and __ctors_end) from the first entry
   to the last, before main (section .init6), as the compiler proper lists them. */
#include "../libtern_asm.h"

	.section .init6, "ax", @progbits
FUNCTION __do_global_ctors
	TINY_CALL_TABLE __ctors_start, __ctors_end, forward
ENDF __do_global_ctors
