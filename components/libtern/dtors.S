/* __do_global_dtors: calls the destructors listed in .dtors (program-memory word addresses
   between __dtors_start and __dtors_end) from the last entry to the first, when the program
   ends through exit (section .fini6): the exact reverse of the order in which the constructors
   run, since the compiler proper lists both in the same order. */
#include "libtern_asm.h"

	.section .fini6, "ax", @progbits
FUNCTION __do_global_dtors
	CALL_TABLE __dtors_end, __dtors_start, backward
ENDF __do_global_dtors
