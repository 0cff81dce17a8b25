#!/bin/bash
# Programs for the reduced tiny cores (attiny10 and kin) that the back end or the assembler
# used to refuse. The simulator has no such core, so each program is compiled and linked at
# each level, and its disassembly is checked for what must be there.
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
# 32-bit multiplication and division on volatile globals: the helpers take the second operand
# on the stack, stored through Y, with Z left to the register allocator (16 registers only).
# Beside a variable-length array the call frame is made by moving SP through Z instead.
cat >wide.c <<'C'
volatile long a = 100000, b = -7;
volatile unsigned long ua = 100000, ub = 7;
__attribute__((noinline)) void fill(unsigned char* p, unsigned char n) {
  while (n--)
    p[n] = n;
}
__attribute__((noinline)) long take(long w, long x, long y, unsigned char* p) {
  return w - x + y * p[1];
}
long beside_vla(unsigned char n) {
  unsigned char v[n];
  fill(v, n);
  return take(a, b, ua, v) + v[0];
}
int main(void) {
  a = a * b;
  a = a / b + a % b;
  ua = ua / ub;
  ua = ua % ub + ua * ub;
  return (int)beside_vla((unsigned char)ub);
}
C
failed=0
# check NAME "DEVICES" PATTERN...: NAME.c built for each device at each level; each PATTERN (a
# Perl regular expression) must match a line of the disassembly.
check() {
  local name=$1 devices=$2 device level elf pattern
  shift 2
  for device in $devices; do
    for level in -O0 -O1 -Os -O2; do
      elf=$name-$device$level.elf
      if ! "$tern" -mmcu="$device" $level -o "$elf" "$name.c" 2>"$elf.err"; then
        echo "FAILED: $name $device $level does not build:"
        cat "$elf.err"
        failed=1
        continue
      fi
      "$objdump" -d "$elf" >"$elf.dis" || { echo "FAILED: $objdump $elf"; exit 1; }
      for pattern in "$@"; do
        grep -q -P "$pattern" "$elf.dis" ||
          { echo "FAILED: $name $device $level: no $pattern in the disassembly"; failed=1; }
      done
    done
  done
}
check indirect "attiny10 attiny40" '\ticall\b'
# The 32-bit helpers of the reduced core take more than attiny10's 1 KB of flash.
check wide attiny40 'call\t.*<__mulsi3>' 'call\t.*<__divmodsi4>' 'call\t.*<__udivmodsi4>'
[ $failed = 0 ] && echo "passed: tiny_programs"
exit $failed
