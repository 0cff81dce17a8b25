#!/bin/bash
# The C library's own example projects, each built with its own makefile and CC=avr-tern, in a
# copy (the package keeps some files gzip-compressed).
#   c_library_examples.sh EXAMPLE EXAMPLES_DIR WORK_DIR
set -uo pipefail

example=$1
examples=$2
work=$3
tern=$work/install/bin/avr-tern

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

[ -x "$tern" ] || fail "no installed driver at $tern"
[ -d "$examples/$example" ] || fail "no example $example in $examples"
scratch=$work/c-library-example-$example
rm -rf "$scratch"
cp -r "$examples/$example" "$scratch"
cd "$scratch" || exit 1
find . -name '*.gz' -exec gunzip {} +

# The makefiles name the device MCU_TARGET or MCU.
mcu=$(sed -n 's/^\(MCU_TARGET\|MCU\) *= *//p' Makefile | head -n 1)
[ -n "$mcu" ] || fail "the makefile names no device"

make CC="$tern" > make.log 2>&1
status=$?
[ $status -eq 0 ] || { cat make.log; fail "make CC=avr-tern for $example ($mcu)"; }

# What the makefile made: programs for the device with main in them (named .elf or .out), the
# flash image of each in its .hex or .bin file, and its listing where the makefile makes one.
programs=$(ls ./*.elf ./*.out 2> /dev/null)
[ -n "$programs" ] || fail "make made no program"
for p in $programs; do
  base=${p%.*}
  avr-objdump -f "$p" | grep -q 'architecture: avr' || fail "$p is not an AVR program"
  avr-nm "$p" | grep -q ' T main$' || fail "$p has no main"
  if [ -f "$base.hex" ]; then
    avr-objcopy -j .text -j .data -O ihex "$p" check.hex || fail "avr-objcopy"
    cmp -s check.hex "$base.hex" || fail "$base.hex is not the flash image of $p"
  fi
  if [ -f "$base.bin" ]; then
    avr-objcopy -j .text -j .data -O binary "$p" check.bin || fail "avr-objcopy"
    cmp -s check.bin "$base.bin" || fail "$base.bin is not the flash image of $p"
  fi
  [ ! -f "$base.lst" ] || grep -q '<main>:' "$base.lst" || fail "$base.lst lists no main"
done
case "$example" in
  asmdemo)
    # Its file-scope register variables (project.h) live in r2, r4 and r16, which its assembly
    # interrupt handlers change: the C code touches them only where it sets two of them.
    others=$(avr-objdump -d asmdemo.o | grep -P '\t\S+\t.*\b(r2|r4|r16)\b' |
      grep -vP '\tmov\t(r4|r16), r1$')
    [ -z "$others" ] || fail "the C code uses the register variables' registers: $others"
    [ "$(avr-objdump -d asmdemo.o | grep -cP '\tmov\t(r4|r16), r1$')" -ge 2 ] ||
      fail "the C code does not set counter_hi and flags"
    ;;
esac
grep -E '(warning|error):' make.log || true
echo "PASSED: $example ($mcu)"
