#!/bin/bash
# run_csmith.sh tells a build whose stack cannot have fitted from a faulty one:
#   stack_room_test.sh TERN WORK_DIR
# stack_room.c needs about 1.6 KB of stack beside 700 bytes of static data. Its atmega328p
# builds, which run out of room and stop early, are "no room" while the other eight agree;
# the same program with a shallow stack and a stand-in fault on atmega328p (no checksum, or
# another one) is still a fault.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tern=$1 work=$2
failed=0
small="atmega328p-O0 atmega328p-O1 atmega328p-Os atmega328p-O2"

# check NAME FLAGS STATUS PATTERN: run_csmith.sh with FLAGS exits with STATUS and its summary
# line matches the extended regular expression PATTERN.
check() {
  local name=$1 flags=$2 status=$3 pattern=$4 line rc
  line=$("$here/../run_csmith.sh" -j 4 -x "$flags" -p "$here/stack_room.c" "$tern" "$work/$name" |
    grep 'seed 0:')
  rc=${PIPESTATUS[0]}
  if [ "$rc" = "$status" ] && grep -Eq "$pattern" <<< "$line"; then
    echo "ok: $name: $line"
  else
    echo "FAIL: $name (exit $rc, expected $status): $line"
    failed=1
  fi
}

room=$(sed -E 's/(atmega328p-O[0-9s])/\1 \\(stack [0-9]+ bytes on atmega1284p, [0-9]+ free\\)/g' <<< "$small")
check deep "" 0 "^passed seed 0: 8 builds agree on [0-9A-F]{8}; no room: $room\$"
check crash "-DDEPTH=4 -DCRASH_ON_ATMEGA328P" 1 "^fault seed 0: crash: $small\$"
check mismatch "-DDEPTH=4 -DWRONG_ON_ATMEGA328P" 1 \
  "^fault seed 0: mismatch: atmega328p-O0=[0-9A-F]{8} atmega328p-O1=[0-9A-F]{8} atmega328p-O2=[0-9A-F]{8} atmega328p-Os=[0-9A-F]{8} \\(others [0-9A-F]{8}\\)\$"
exit $failed
