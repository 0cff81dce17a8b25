#!/bin/bash
# Arduino sketches built as their users build them: the AVR core (Debian's arduino-core-avr) and
# the Makefile system for sketches (arduino-mk), unchanged, with CC=avr-tern CXX=avr-tern, the
# installed driver first on PATH and the variables a user sets; each image then runs in the
# simulator as an Uno (atmega328p at 16 MHz) and must print the example's text over its UART.
# The packages depend on another AVR compiler, so they are only downloaded and unpacked; the
# examples come from the IDE's package (arduino), of which nothing else is used.
#   arduino_sketches.sh packages WORK_DIR      unpacks the packages under WORK_DIR (once)
#   arduino_sketches.sh SKETCH WORK_DIR        builds one example and checks what it prints
set -uo pipefail

what=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
packages=$work/arduino-packages

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

if [ "$what" = packages ]; then
  for p in arduino-core-avr arduino-mk; do
    bash "$here/../support/unpack_package.sh" "$p" "$packages/system" || fail "unpacking $p"
  done
  bash "$here/../support/unpack_package.sh" arduino "$packages/ide" || fail "unpacking arduino"
  echo "PASSED: the Arduino packages are unpacked in $packages"
  exit 0
fi

sketch=$what
bin=$work/install/bin
[ -x "$bin/avr-tern" ] || fail "no installed driver in $bin"
arduino=$packages/system/usr/share/arduino
[ -f "$arduino/Arduino.mk" ] || fail "the packages are not unpacked in $packages"
source_dir=$(find "$packages/ide/usr/share/doc/arduino/examples" -type d -name "$sketch" | head -n 1)
[ -n "$source_dir" ] || fail "no example $sketch"
# The IDE's version, as the Makefile system reads it where the IDE is installed.
version=$(sed -e 's/^[0-9]://' -e 's/[.]//g' -e 's/+.*//' "$packages/ide/usr/share/arduino/lib/version.txt" | head -c5)

scratch=$work/arduino-sketches/$sketch
rm -rf "$scratch" && mkdir -p "$work/arduino-sketches"
cp -r "$source_dir" "$scratch"
cd "$scratch" || exit 1
PATH=$bin:$PATH make -f "$arduino/Arduino.mk" ARDUINO_DIR="$arduino" ARDMK_DIR="$arduino" \
  ARDUINO_VERSION="$version" AVR_TOOLS_DIR=/usr BOARD_TAG=uno CC=avr-tern CXX=avr-tern \
  > make.log 2>&1 || { cat make.log; fail "make for $sketch"; }
grep -E '(warning|error):' make.log | sort | uniq -c
image=$(find build-uno -maxdepth 1 -name "*.hex" | head -n 1)
[ -n "$image" ] || fail "the build made no flash image"

# What the example prints: lines ending in "\r\n", which simavr shows as "..".
case "$sketch" in
  ASCIITable)
    {
      echo "ASCII Table ~ Character Map.."
      awk 'BEGIN {
        for (b = 33; b <= 126; b++) {
          bin = ""
          for (v = b; v > 0; v = int(v / 2)) bin = (v % 2) bin
          printf "%c, dec: %d, hex: %X, oct: %o, bin: %s..\n", b, b, b, b, bin
        }
      }'
    } > expected.txt
    ;;
  StringAdditionOperator)
    # The simulator's unconnected analog input reads 0; the time is whatever the image took
    # (shown as N: a number of milliseconds from 1 to 999).
    printf '%s\n' . . 'Adding Strings together (concatenation):..' .. 'You added 123..' \
      'You added 123456789..' 'You added A..' 'You added abc..' 'You added this string..' \
      'Sensor value: 0..' 'millis() value: N..' > expected.txt
    ;;
  *) fail "no expected text for $sketch" ;;
esac

# The sketch ends in a loop that never ends: the simulator is stopped once the text is
# complete and the image has run half as long again (so that a sketch that goes on printing
# shows it), or after a minute.
uart_lines() {
  tr -d '\000' < sim.err | sed 's/\x1b\[[0-9;]*m//g' |
    grep -av -e '^Loaded ' -e '^simavr' -e '^SIMAVR' -e 'signal caught' -e '^$'
}
simavr -m atmega328p -f 16000000 "$image" > sim.out 2> sim.err &
sim=$!
start=$(date +%s%N)
want=$(wc -l < expected.txt)
complete=
while kill -0 "$sim" 2> /dev/null; do
  now=$(date +%s%N)
  elapsed=$(((now - start) / 1000000))
  if [ -z "$complete" ] && [ "$(uart_lines | wc -l)" -ge "$want" ]; then
    complete=$elapsed
  fi
  grace=$((complete / 2 > 1000 ? complete / 2 : 1000))
  [ -z "$complete" ] || [ "$elapsed" -lt $((complete + grace)) ] || break
  [ "$elapsed" -lt 60000 ] || break
  sleep 0.1
done
kill "$sim" 2> /dev/null
wait "$sim" 2> /dev/null
uart_lines | sed 's/^\(millis() value: \)[1-9][0-9]\{0,2\}\.\.$/\1N../' > got.txt
[ -n "$complete" ] || { cat got.txt; fail "$sketch printed only part of its text in a minute"; }
diff -u expected.txt got.txt > diff.txt || { head -n 40 diff.txt; fail "$sketch printed other text"; }
echo "PASSED: $sketch ($(avr-size --target=ihex "$image" | awk 'NR == 2 { print $2 }') bytes of flash)"
