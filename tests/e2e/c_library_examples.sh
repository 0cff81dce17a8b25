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
case "$example" in
  asmdemo)
    # Its global register variables are refused, by name, rather than compiled wrongly.
    [ $status -ne 0 ] || fail "asmdemo built, with file-scope register variables"
    grep -q "error: file-scope register variable 'sreg_save' in r2 (./project.h:27) is not supported" \
      make.log || { cat make.log; fail "asmdemo failed otherwise"; }
    echo "asmdemo: refused, as designed: file-scope register variables (project.h:27-29)"
    echo "PASSED: $example"
    exit 0
    ;;
esac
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
grep -E '(warning|error):' make.log || true
echo "PASSED: $example ($mcu)"
