/* One function of the C library under the name with the "f" suffix. double is as wide as float
   here, and the C library defines its float names as macros for the plain ones; but LLVM calls
   the float names (floorf for floor, lroundf for lround...), so libtern gives them as jumps to
   the plain functions, which take and return the same registers. Assembled once per function,
   with -DPLAIN=NAME, so that a program links only the names it calls. */
#include "libtern_asm.h"

#define FLOAT_NAME_(plain) plain##f
#define FLOAT_NAME(plain) FLOAT_NAME_(plain)

	.text
FUNCTION FLOAT_NAME(PLAIN)
	XJMP PLAIN
ENDF FLOAT_NAME(PLAIN)
