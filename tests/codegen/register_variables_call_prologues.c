// File-scope register variables with -mcall-prologues: a function that changes one keeps its
// own pushes and pops rather than the shared helpers, which would restore the old value.
// devices: atmega328p atmega2560
// levels: -O1 -Os -O2
// flags: -mcall-prologues
// asm-lacks: crunch \S+(?=\t.*\br([4-7]|16|17)\b)
// asm-lacks: __vector_[0-9]* (push|pop)(?=\tr16\b)
// asm-lacks: remember (push|pop)(?=\tr1[67]\b)
// expect: calls 5 15 105
// expect: observe 120
// expect: ticks 3+ keep 17
// expect: pair 4660 9013 4645 233
// expect: crunch 1044763923 1044763923 keep 29 w 15941
#include "register_variables.c"
