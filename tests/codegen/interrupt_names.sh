#!/bin/bash
# A handler with the signal or interrupt attribute whose name is no vector's (a misspelt
# NAME_vect) is warned of, with the device header's vector names nearest to it, in C and C++;
# handlers named right, and ordinary functions, get no word.
#   interrupt_names.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
mkdir -p "$2/interrupt_names" && cd "$2/interrupt_names" || exit 1
failed=0
cat >handlers.c <<'EOF2'
#include <avr/interrupt.h>
volatile char c;
ISR(TIMER0_COMPA_vec) { c = 1; }
ISR(TIMER0_COMPB_vect) { c = 2; }
ISR(TIMER1_OVF_vet, ISR_NAKED) { reti(); }
__attribute__((signal)) void __vector_5(void) { c = 3; }
__attribute__((interrupt)) void on_tick(void) { c = 4; }
void plain(void) { c = 5; }
ISR(BADISR_vect) { c = 6; }
int main(void) { return 0; }
EOF2
cp handlers.c handlers.cpp
for src in handlers.c handlers.cpp; do
  "$tern" -mmcu=atmega328p -Os -c "$src" -o "$src.o" 2>"$src.err" ||
    { echo "FAILED: $src does not compile:"; cat "$src.err"; failed=1; continue; }
  grep ': warning: ' "$src.err" >got.txt
  cat >expected.txt <<EOF2
$src:3:5: warning: 'TIMER0_COMPA_vec' appears to be a misspelled interrupt handler; did you mean 'TIMER0_COMPA_vect'?
$src:5:5: warning: 'TIMER1_OVF_vet' appears to be a misspelled interrupt handler; did you mean 'TIMER1_OVF_vect'?
$src:7:33: warning: 'on_tick' appears to be a misspelled interrupt handler; a handler is named by the device header's NAME_vect macros (__vector_N)
EOF2
  diff -u expected.txt got.txt || { echo "FAILED: the warnings of $src"; failed=1; }
done
# Where several vectors are as near, each is named.
printf '#include <avr/io.h>\n__attribute__((signal)) void INT_vect(void) {}\n' >two.c
"$tern" -mmcu=atmega328p -c two.c -o two.o 2>two.err
grep -q "'INT_vect' appears to be a misspelled interrupt handler; did you mean 'INT0_vect' or 'INT1_vect'?" two.err ||
  { echo "FAILED: the nearest names:"; cat two.err; failed=1; }
[ $failed = 0 ] && echo "passed: interrupt_names"
exit $failed
