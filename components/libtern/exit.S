/* exit and _exit. The start files call exit when main returns. exit begins section .fini9 and
   runs on through the .fini sections of the program (the destructors in .fini6) into .fini0,
   where _exit halts the core: interrupts off, then sleep, which a simulator takes as the end
   of the program and which a real device never leaves. The exit status stays in r25:r24. */
#include "libtern_asm.h"

	.section .fini9, "ax", @progbits
FUNCTION exit
ENDF exit

	.section .fini0, "ax", @progbits
FUNCTION _exit
	cli
1:	sleep
	rjmp 1b
ENDF _exit
