#!/bin/bash
# Branches at the edges of their reach: loops of N one-store bodies, for N around the reach of a
# conditional branch (64 words) and around that of rjmp (2048 words), so that, whatever the
# exact code of a store, some loop ends at each edge. Each program must link (a branch the code
# generator took for near enough but is not fails the link: "relocation truncated") and run in
# the simulator; a loop of about 100 bytes must close with one conditional branch, not one over
# an rjmp (the reach is 128 bytes).
#   branch_ranges.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$2/branch_ranges" && cd "$2/branch_ranges" || exit 1

sizes="$(seq 24 40) $(seq 1010 1030)"
{
  echo '#include "support.h"'
  echo 'volatile uint8_t v, again;'
  for n in $sizes; do
    printf '__attribute__((noinline)) void loop%d(void) { do {' "$n"
    for _ in $(seq "$n"); do printf ' v = 1;'; done
    echo ' } while (again); }'
  done
  echo 'int main(void) {'
  echo '  console_stdout();'
  for n in $sizes; do echo "  loop$n();"; done
  echo "  printf(\"loops %d\\n\", $(echo $sizes | wc -w));"
  echo '  return 0;'
  echo '}'
} > loops.c

failed=0
for device in atmega1284p atmega2560; do
  for level in -O0 -Os -O2; do
    elf=$device$level.elf
    if ! "$tern" -mmcu=$device $level -I"$here" -I"$here/../../examples/common" \
      -Wl,--section-start=.mmcu=0x910000 -o "$elf" loops.c 2> build.err; then
      echo "FAILED: branch_ranges $device $level does not build:"
      head -n 5 build.err
      failed=1
      continue
    fi
    out=$(timeout 60 simavr -m $device -f 16000000 "$elf" 2>&1 | tr -d '\000' | grep '^O:')
    [ "$out" = "O:loops 38" ] || { echo "FAILED: branch_ranges $device $level prints '$out'"; failed=1; }
    [ $level = -O0 ] && continue
    "$tern" -mmcu=$device $level -I"$here" -I"$here/../../examples/common" -S -o loops.s loops.c
    if sed -n '/^loop24:/,/^\.Lfunc_end/p' loops.s | grep -qP '^\trjmp\t'; then
      echo "FAILED: branch_ranges $device $level: loop24 closes with an rjmp"
      failed=1
    fi
  done
done
[ $failed = 0 ] && echo "passed: branch_ranges (2 devices, 3 levels)"
exit $failed
