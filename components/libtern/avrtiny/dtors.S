/* __do_global_dtors of the reduced core (avrtiny): calls the destructors listed in .dtors
   (program-memory word addresses between __dtors_start and __dtors_end) from the last entry
   to the first, after main returns (section .fini6): the reverse of the constructors' order. */
#include "../libtern_asm.h"

	.section .fini6, "ax", @progbits
FUNCTION __do_global_dtors
	TINY_CALL_TABLE __dtors_end, __dtors_start, backward
ENDF __do_global_dtors
