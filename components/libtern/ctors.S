/* __do_global_ctors: calls the constructors listed in .ctors (program-memory word addresses,
   collected by the linker scripts between __ctors_start and __ctors_end) from the first entry
   to the last, before main (section .init6). The compiler proper lists each object's
   constructors in the order they are to run, so objects' constructors run in link order. It
   references this function from every translation unit that has a constructor. */
#include "libtern_asm.h"

	.section .init6, "ax", @progbits
FUNCTION __do_global_ctors
	CALL_TABLE __ctors_start, __ctors_end, forward
ENDF __do_global_ctors
