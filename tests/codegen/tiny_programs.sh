#!/bin/bash
# Programs for the reduced tiny cores (attiny10 and kin) that the back end or the assembler
# used to refuse. The simulator has no such core, so each program is compiled and linked for
# attiny10 and attiny40 at each level, and its disassembly is checked for what must be there.
#   tiny_programs.sh AVR_TERN WORK_DIR OBJDUMP
set -uo pipefail
tern=$1
objdump=$3
mkdir -p "$2/tiny_programs" && cd "$2/tiny_programs" || exit 1

# Calls through function pointers: ICALL, which the reduced core has.
cat >indirect.c <<'C'
typedef unsigned char (*handler)(unsigned char);
static unsigned char twice(unsigned char x) { return x * 2; }
static unsigned char inc(unsigned char x) { return x + 1; }
handler volatile current = twice;
const handler table[] = {twice, inc};
volatile unsigned char which, value = 5;
unsigned char apply(handler h, unsigned char x) { return h(x); }
int main(void) {
  value = current(value);
  value = table[which & 1](value);
  return apply(inc, value);
}
C
# name: the instruction that must be in the disassembly, as a Perl regular expression
programs=("indirect:\ticall\b")

failed=0
for entry in "${programs[@]}"; do
  name=${entry%%:*}
  want=${entry#*:}
  for device in attiny10 attiny40; do
    for level in -O0 -O1 -Os -O2; do
      elf=$name-$device$level.elf
      if ! "$tern" -mmcu=$device $level -o "$elf" "$name.c" 2>"$elf.err"; then
        echo "FAILED: $name $device $level does not build:"
        cat "$elf.err"
        failed=1
        continue
      fi
      "$objdump" -d "$elf" >"$elf.dis" || { echo "FAILED: $objdump $elf"; exit 1; }
      grep -q -P "$want" "$elf.dis" ||
        { echo "FAILED: $name $device $level: no $want in the disassembly"; failed=1; }
    done
  done
done
[ $failed = 0 ] && echo "passed: tiny_programs"
exit $failed
