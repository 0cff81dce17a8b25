#!/bin/bash
# Builds a small program for every device of one library variant with the installed toolchain
# and checks that the driver names the variant of the device table for each (-print-multi-
# directory), that each is linked with its family's linker emulation, its start file (its own,
# or for a device the installation adds, the one of the device it is like), and the C library
# and libtern of its variant; that an image filling its flash links; and that
# a program larger than its flash is refused.
#   device_sweep.sh VARIANT SOURCE_DIR WORK_DIR DEVICE_TABLE
set -uo pipefail

variant=$1
src=$2
work=$3
table=$4
install=$work/install
tern=$install/bin/avr-tern
sweep=$src/tests/e2e/sweep
name=${variant//\//-}
scratch=$work/sweep/${name/#./top}
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1

arch_number() {
  case "$1" in
    avr1) echo 1 ;; avr2) echo 2 ;; avr25) echo 25 ;; avr3) echo 3 ;; avr31) echo 31 ;;
    avr35) echo 35 ;; avr4) echo 4 ;; avr5) echo 5 ;; avr51) echo 51 ;; avr6) echo 6 ;;
    avrtiny) echo 100 ;; avrxmega*) echo $((100 + ${1#avrxmega})) ;;
  esac
}

# The text and data bytes of an image.
image_bytes() {
  avr-size -A "$1" | awk '$1 == ".text" || $1 == ".data" { n += $2 } END { print n + 0 }'
}

# check_device DEVICE FAMILY FLASH BASE: prints one line, "ok DEVICE" or "FAILED DEVICE: why".
check_device() {
  local device=$1 family=$2 flash=$3 base=$4
  local dir=$device
  mkdir -p "$dir"
  # The driver's library variant for the device is the one of the device table.
  local multi
  multi=$("$tern" -mmcu="$device" -print-multi-directory 2>&1)
  if [ "$multi" != "$variant" ]; then
    echo "FAILED $device: the driver prints the library variant \"$multi\", the device table" \
      "says \"$variant\""
    return
  fi
  local program=$sweep/small.c
  [ "$family" != avr1 ] || program=$sweep/small.S
  if ! "$tern" -mmcu="$device" -Os -o "$dir/small.elf" "$program" -Wl,-Map="$dir/map" \
      > "$dir/log" 2>&1; then
    echo "FAILED $device: the small program does not build: $(head -3 "$dir/log")"
    return
  fi
  [ ! -s "$dir/log" ] || { echo "FAILED $device: diagnostics: $(head -3 "$dir/log")"; return; }
  local loaded crt libdir=$install/avr/lib compdir=$install/lib/tern/avr/4.1.2
  loaded=$(awk '$1 == "LOAD" { print $2 }' "$dir/map")
  crt=$(grep -m1 '/crt[^/]*\.o$' <<< "$loaded")
  if [ "$(readlink -f "$crt")" != "$(readlink -f "$libdir/$variant/crt$base.o")" ]; then
    echo "FAILED $device: start file $crt, not $variant/crt$base.o"
    return
  fi
  if [ "$family" != avr1 ]; then
    local want_libc want_tern
    want_libc=$(readlink -f "$libdir/$variant/libc.a")
    want_tern=$(readlink -f "$compdir/$variant/libtern.a")
    grep -qxF "$want_libc" < <(while read -r f; do readlink -f "$f"; done <<< "$loaded") ||
      { echo "FAILED $device: not linked with $variant/libc.a"; return; }
    grep -qxF "$want_tern" < <(while read -r f; do readlink -f "$f"; done <<< "$loaded") ||
      { echo "FAILED $device: not linked with libtern of $variant"; return; }
  fi
  local flags
  flags=$(od -An -t u4 -j 36 -N 4 "$dir/small.elf" | tr -d ' ')
  if [ $((flags & 0x7f)) != "$(arch_number "$family")" ]; then
    echo "FAILED $device: linked as architecture $((flags & 0x7f)), not $family"
    return
  fi
  # An image that leaves only a few bytes of the device's flash (for alignment) links; one
  # whose program alone is larger than the flash does not.
  local fill=$((flash - $(image_bytes "$dir/small.elf") - 16))
  if ! "$tern" -mmcu="$device" -Os -o "$dir/full.elf" "$program" -DFILL_BYTES=$fill \
      "$sweep/fill.S" > "$dir/full.log" 2>&1; then
    echo "FAILED $device: an image of its $flash bytes of flash does not link:" \
      "$(grep -m1 -i 'error\|will not fit\|overflow' "$dir/full.log")"
    return
  fi
  if [ "$(image_bytes "$dir/full.elf")" -lt $((flash * 9 / 10)) ]; then
    echo "FAILED $device: the full image has only $(image_bytes "$dir/full.elf") bytes"
    return
  fi
  if "$tern" -mmcu="$device" -Os -o "$dir/over.elf" "$program" -DFILL_BYTES="$flash" \
      "$sweep/fill.S" > "$dir/over.log" 2>&1; then
    echo "FAILED $device: an image larger than its $flash bytes of flash links"
    return
  fi
  echo "ok $device"
}
export -f check_device arch_number image_bytes
export tern sweep install variant

devices=$(awk -v v="$variant" '!/^#/ && $3 == v { print $1, $2, $4, $8 }' "$table")
[ -n "$devices" ] || { echo "FAILED: no devices of variant $variant"; exit 1; }
results=$(xargs -P 4 -L 1 bash -c 'check_device "$@"' _ <<< "$devices")
echo "$results"
total=$(wc -l <<< "$devices")
passed=$(grep -c '^ok ' <<< "$results")
echo "variant $variant: $passed of $total devices build and link with their family"
[ "$passed" = "$total" ]
