#!/bin/bash
# The installation's own devices, one line each: a tree laid out from a device table with an
# added device (atmega328pb, which the C library lacks, like atmega328p) and a corrected one
# (atmega8 with less flash) agrees with its driver (device_facts_agree.sh); the added device
# builds a program that runs in the simulator, and the correction reaches the linker. Lines
# of the additions that cannot be applied are refused with their place.
#   device_additions.sh SOURCE_DIR STAGE C_LIBRARY C_LIBRARY_DEVICES VARIANTS LLC WORK_DIR
set -uo pipefail

src=$1
stage=$2
clib=$3
known=$4
variants=$5
llc=$6
work=$7
toolchain=$src/components/toolchain

# shellcheck source=tests/e2e/common.sh
. "$src/tests/e2e/common.sh"

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

add_devices() {  # add_devices ADDITIONS OUT
  bash "$toolchain/add_devices.sh" --c-library-devices "$known" --additions "$1" --llc "$llc" \
    --out "$2"
}

# Refused lines: the line, then what the message says of it.
while IFS='|' read -r line message; do
  printf '# a comment, then the line\n%s\n' "$line" > refused.txt
  if add_devices refused.txt refused-table 2> refused.err; then
    fail "the line '$line' was taken"
  fi
  grep -qF "refused.txt:2: ${line%% *}: $message" refused.err ||
    fail "the line '$line': $(cat refused.err), not: $message"
done <<'EOF'
atmega328pb|no such device: a device the C library lacks needs like=
atmega328pb like=atmega329x|like=atmega329x is no device of the table
atmega8 like=atmega16|the C library has it already: correct it without like=
atmega8|the line corrects nothing
atmega8 size=4096|unknown fact 'size=4096'
atmega8 flash=8k|flash=8k is not a number of bytes
atmega8 ram_start=96|ram_start=96 is not 0x and hex digits
atmega8 macro=8bit|macro=8bit is not a macro name
ATmega9|a device name is lower-case letters and digits
avr5x like=atmega8|names beginning with avr are the families'
attiny11x like=attiny11|avr1 devices have no C library
EOF

cat > additions.txt <<'EOF'
# One added device, one corrected.
atmega328pb like=atmega328p
atmega8 flash=4096   # less than it has
EOF
add_devices additions.txt device-table || fail "add_devices.sh refused the additions"
expect "$(cat device-table)" \
  "atmega328pb avr5 avr5 32768 0x100 __AVR_ATmega328P__ yes atmega328p" \
  "atmega8 avr4 avr4 4096 0x60 __AVR_ATmega8__ yes atmega8"
[ "$(grep -vc '^#' device-table)" = $(($(grep -vc '^#' "$known") + 1)) ] ||
  fail "the table has more than one device more than the C library's"

# The tree, with the programs and libtern of the staged one.
compiler=lib/tern/avr/4.1.2
libexec=$stage/libexec/tern/avr/4.1.2
bash "$toolchain/lay_out_tree.sh" --root tree --driver "$stage/bin/avr-tern" \
  --front1 "$libexec/front1" --as "$libexec/as" --ld "$(readlink -f "$stage/avr/bin/ld")" \
  --ar "$(readlink -f "$stage/avr/bin/ar")" --c-library "$clib" \
  --specs-in "$src/components/specs/specs.in" --device-table device-table \
  --variants "$variants" --cxx-headers "$src/components/cxx_headers" > layout.log 2>&1 ||
  { cat layout.log; fail "lay_out_tree.sh"; }
(cd "$stage/$compiler" && find . -name libtern.a) | while read -r archive; do
  mkdir -p "tree/$compiler/$(dirname "$archive")"
  ln -s "$stage/$compiler/$archive" "tree/$compiler/$archive"
done

bash "$src/tests/toolchain/device_facts_agree.sh" tree device-table "$variants" additions.txt ||
  fail "the tree and its driver disagree with the table"

# The added device: its program runs as the device it is like.
tern=$work/tree/bin/avr-tern
if ! "$tern" -mmcu=atmega328pb -Os -o hello.elf "$src/examples/hello/hello.c" 2> build.err ||
    [ -s build.err ]; then
  cat build.err
  fail "hello for atmega328pb"
fi
out=$(simulate atmega328p 16000000 hello.elf)
expect "$out" "hello, world.." "40 + 2 = 42, 100000 / 7 = 14285.."

# The correction: an image larger than the corrected flash is refused, a smaller one links.
sweep=$src/tests/e2e/sweep
"$tern" -mmcu=atmega8 -Os -o small.elf "$sweep/small.c" "$sweep/fill.S" -DFILL_BYTES=3000 \
  > small.log 2>&1 || { cat small.log; fail "3000 bytes for atmega8 with 4096 do not link"; }
if "$tern" -mmcu=atmega8 -Os -o large.elf "$sweep/small.c" "$sweep/fill.S" -DFILL_BYTES=5000 \
    > large.log 2>&1; then
  fail "5000 bytes for atmega8 with 4096 link"
fi
echo "an added and a corrected device: the tree, its driver and the table agree"
