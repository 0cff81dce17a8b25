/* __ashrdi3: r25:r18 shifted right, with copies of the sign bit coming in by the count in r16 (the low byte of the
   int in r17:r16). Every register but the result keeps its value. */
#include "libtern_asm.h"

	.text
#if defined(__AVR_TINY__)
TINY_SHIFT_64 __ashrdi3, asr
#else
SHIFT_RIGHT_64 __ashrdi3, asr
#endif
