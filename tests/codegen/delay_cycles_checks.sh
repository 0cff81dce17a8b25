#!/bin/bash
# __builtin_avr_delay_cycles beyond the counts of delay_cycles.c: the C library's <util/delay.h>
# uses it (its waits timed in the simulator), the 32-bit loop is timed once, a count that is no
# constant is an error at the call, and the reduced cores, which have no SBIW, count 2-byte
# loops down with SUBI and SBCI.
#   delay_cycles_checks.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$2/delay_cycles_checks" && cd "$2/delay_cycles_checks" || exit 1
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# <util/delay.h> at 16 MHz: 10 us are 160 cycles, 1 ms 16000, 1.5 us 24; no float code.
cat >library.c <<'EOF2'
#define F_CPU 16000000UL
#include <util/delay.h>
#include "support.h"
volatile uint16_t start, end;
#define TIMED(NAME, WAIT) \
  static __attribute__((noinline)) uint16_t NAME(void) { start = TCNT1; WAIT; end = TCNT1; return end - start; }
TIMED(none, (void)0)
TIMED(us10, _delay_us(10))
TIMED(ms1, _delay_ms(1))
TIMED(us1_5, _delay_us(1.5))
int main(void) {
  console_stdout();
  TCCR1B = _BV(CS10);
  printf("%u %u %u\n", us10() - none(), ms1() - none(), us1_5() - none());
  return 0;
}
EOF2
for device in atmega328p attiny84; do
  "$tern" -mmcu=$device -Os -I"$here" -I"$here/../../examples/common" \
    -Wl,--section-start=.mmcu=0x910000 -Wl,-Map=library-$device.map -o library-$device.elf \
    library.c 2>library.err || { cat library.err; fail "library.c for $device"; continue; }
  ! grep -q "__\(addsf3\|mulsf3\|fixunssfsi\)" library-$device.map ||
    fail "the waits of <util/delay.h> bring in float code on $device"
  got=$(timeout 60 simavr -m $device -f 16000000 library-$device.elf 2>&1 | tr -d '\000' |
    sed -n 's/\x1b\[[0-9;]*m//g; s/^O://p')
  [ "$got" = "160 16000 24" ] || fail "the waits of <util/delay.h> on $device: '$got'"
done

# The 32-bit loop, timed once (delay_cycles.c times the narrower ones on every device and level).
"$tern" -mmcu=atmega328p -Os -DDELAY_LONGEST -I"$here" -I"$here/../../examples/common" \
  -Wl,--section-start=.mmcu=0x910000 -o longest.elf "$here/delay_cycles.c" 2>longest.err ||
  { cat longest.err; fail "delay_cycles.c -DDELAY_LONGEST"; }
got=$(timeout 120 simavr -m atmega328p -f 16000000 longest.elf 2>&1 | tr -d '\000' |
  sed -n 's/\x1b\[[0-9;]*m//g; s/^O://p')
[ "$got" = "ok 83886087" ] || fail "the 32-bit loop: '$got'"

# A count that is no constant, in the program and through <util/delay.h>: an error at the call.
cat >variable.c <<'EOF2'
#define F_CPU 16000000UL
#include <util/delay.h>
void wait(unsigned long n) { __builtin_avr_delay_cycles(n); }
void wait_ms(double ms) { _delay_ms(ms); }
EOF2
cp variable.c variable.cpp
for src in variable.c variable.cpp; do
  if "$tern" -mmcu=atmega328p -Os -c $src -o variable.o 2>variable.err; then
    fail "$src compiled"
  fi
  # Each at the call's line, naming the function the call is in.
  for where in "$src:3:30|wait" "util/delay.h:[0-9]*:[0-9]*|wait_ms"; do
    grep -q "${where%|*}: error: the number of cycles of __builtin_avr_delay_cycles must be an integer constant .* (in function '${where#*|}[(']" variable.err ||
      { cat variable.err; fail "$src: no error at ${where%|*}"; }
  done
  [ ! -e variable.o ] || fail "$src: an object was left"
done

# The loop of a 2-byte count: SBIW where the core has it (classic and xmega cores), SUBI and
# SBCI on the reduced cores; the same cycles either way.
printf 'void w(void) { __builtin_avr_delay_cycles(1000); }\n' >pair.c
for device in atxmega128a1 attiny10; do
  "$tern" -mmcu=$device -Os -S -o pair-$device.s pair.c || fail "pair.c for $device"
done
grep -qP "^\tsbiw\t" pair-atxmega128a1.s || fail "no sbiw on the xmega core"
grep -qP "^\tsbiw\t" pair-attiny10.s && fail "sbiw on the reduced core"
grep -qP "^\tsbci\t" pair-attiny10.s || fail "no sbci on the reduced core"
[ $failed = 0 ] && echo "passed: delay_cycles_checks"
exit $failed
