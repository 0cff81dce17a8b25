#!/bin/bash
# The code-size benchmark: AVR programs built at -Os with tern and with stock clang-19 (through
# stock_clang.sh: clang-19 --target=avr for the C and C++, the same C library headers, start-up
# code, libraries and avr-ld as tern), and the size of each image (text + data, the bytes the
# flash holds). It prints one row per program and device: both sizes, their ratio, and for the
# bootloaders the ratio to the prebuilt image the package ships beside the source; then the
# geometric mean of the ratios over the programs both compilers build. Not a test: it prints
# figures. The programs:
#   - the bootloaders of the Arduino core package (arduino-core-avr), each built with its own
#     makefile (CC=...), measured as the .hex file the makefile makes, as the prebuilt image is;
#   - the C library's example projects (their own makefiles, for their own devices: they are
#     written for them);
#   - tern's examples (examples/);
#   - the firmware modules of tests/bench/size, for the devices each names.
#
#   tests/bench/code_size.sh [BUILD_OR_INSTALL_DIR]     the figures (default: build/ci)
#   tests/bench/code_size.sh --check [BUILD_OR_INSTALL_DIR [WORK_DIR]]
#        what CI runs: every program is built with both compilers, and the ones that print
#        something are run in simavr and must print what they should (tern's builds; stock
#        clang-19 puts PROGMEM data in RAM, so its builds of some programs read garbage)
#
# The builds are made in a temporary directory, or kept in WORK_DIR ($CODE_SIZE_WORK).
# The packages (arduino-core-avr, and avr-libc for its examples) are downloaded and unpacked
# once into $CODE_SIZE_CACHE (default: ~/.cache/tern/code-size-packages), never installed.
# Needs clang-19, make, avr-size, simavr.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
dir=${1:-$src/build/ci}
dir=$(realpath "$dir")
if [ -x "$dir/toolchain-root/bin/avr-tern" ]; then
  tern=$dir/toolchain-root/bin/avr-tern
elif [ -x "$dir/bin/avr-tern" ]; then
  tern=$dir/bin/avr-tern
else
  echo "code_size.sh: no avr-tern under $dir (toolchain-root/bin or bin)" >&2
  exit 2
fi
stock=$here/stock_clang.sh
export STOCK_TERN=$tern
for tool in "${STOCK_CLANG:-clang-19}" make avr-size simavr; do
  command -v "$tool" > /dev/null || { echo "code_size.sh: needs $tool" >&2; exit 2; }
done

work=${2:-${CODE_SIZE_WORK:-}}
if [ -n "$work" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  work=$(realpath "$work")
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/tern-code-size-XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi
# CODE_SIZE_SAVE_TEMPS=1: tern's builds keep their assembly (-save-temps), each in the directory
# of its build, for tests/bench/size_patterns.sh.
if [ -n "${CODE_SIZE_SAVE_TEMPS:-}" ]; then
  printf '#!/bin/sh\nexec "%s" -save-temps "$@"\n' "$tern" > "$work/avr-tern-save-temps"
  chmod +x "$work/avr-tern-save-temps"
  tern=$work/avr-tern-save-temps
fi
cache=${CODE_SIZE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tern/code-size-packages}
for package in arduino-core-avr avr-libc; do
  "$src/tests/support/unpack_package.sh" "$package" "$cache" ||
    { echo "code_size.sh: cannot unpack $package" >&2; exit 2; }
done
bootloaders=$cache/usr/share/arduino/hardware/arduino/avr/bootloaders
c_library_examples=$cache/usr/share/doc/avr-libc/examples
console=(-I"$src/examples/common" -Wl,--section-start=.mmcu=0x910000)

status=0
ratios=()
# The compilers each program is built with. The check builds with tern only, but the firmware
# modules with stock clang-19 too, so that the benchmark's own stand-in keeps working.
builds="tern stock"
[ $check = 0 ] || builds=tern

flash() { avr-size -A "$1" | awk '$1 == ".text" || $1 == ".data" { n += $2 } END { print n }'; }
hex_size() { avr-size --target=ihex "$1" | awk 'NR == 2 { print $1 + $2 }'; }

# What simavr prints of a program, the simulator's own lines left out.
simulate() {
  timeout 60 simavr -m "$1" -f 16000000 "$2" 2>&1 | tr -d '\000' | sed 's/\x1b\[[0-9;]*m//g' |
    grep -v -e '^Loaded ' -e '^simavr: ' -e '^SIMAVR: ' -e 'cycle timer' -e '^\.' |
    sed 's/^O://'
}

# row NAME DEVICE TERN STOCK [PREBUILT [NOTE]]: one line of figures ("-": did not build).
row() {
  local ratio=- prebuilt=- vs=-
  if [ "$3" != - ] && [ "$4" != - ]; then
    ratio=$(awk -v a="$3" -v b="$4" 'BEGIN { printf "%.3f", a / b }')
    ratios+=("$ratio")
  fi
  if [ -n "${5:-}" ]; then
    prebuilt=$5
    [ "$3" = - ] || vs=$(awk -v a="$3" -v b="$5" 'BEGIN { printf "%.3f", a / b }')
  fi
  [ $check = 1 ] ||
    printf '%-26s %-11s %7s %7s %7s %9s %8s  %s\n' "$1" "$2" "$3" "$4" "$ratio" "$prebuilt" "$vs" \
      "${6:-}"
}

# verdict NAME DEVICE EXPECTED GOT: in the check, the program's output against its lines.
verdict() {
  [ $check = 1 ] || return 0
  if [ "$3" = "$4" ]; then
    echo "ok: $1 $2"
  else
    printf 'FAILED: %s %s prints\n%s\ninstead of\n%s\n' "$1" "$2" "$4" "$3"
    status=1
  fi
}

# built WHAT LOG: a build that must succeed in the check.
built() {
  [ $check = 1 ] || return 0
  echo "FAILED: $1 does not build:"
  tail -n 20 "$2"
  status=1
}

# bootloader NAME DEVICE DIR TARGET HEX PREBUILT RELOCATE KNOWN: built with its makefile by
# both compilers in copies of DIR. A bootloader too large for its section does not link; it is
# measured with the makefile's start address moved down by RELOCATE (make VAR=VALUE), and the
# row says so. KNOWN: a compiler (tern, stock) that cannot build it yet, which the check
# accepts with a note.
bootloader() {
  local name=$1 device=$2 dir=$3 target=$4 hex=$5 prebuilt=$6 relocate=$7 known=$8
  local sizes=() notes=() cc which
  for which in $builds; do
    cc=$tern
    [ $which = tern ] || cc=$stock
    local copy=$work/$name-$which
    rm -rf "$copy"
    cp -r "$bootloaders/$dir" "$copy"
    rm -f "$copy"/*.hex
    if make -C "$copy" "$target" CC="$cc" > "$copy/make.log" 2>&1 && [ -f "$copy/$hex" ]; then
      sizes+=("$(hex_size "$copy/$hex")")
    elif grep -q "is not within region" "$copy/make.log" &&
      make -C "$copy" "$target" CC="$cc" "$relocate" > "$copy/make2.log" 2>&1 &&
      [ -f "$copy/$hex" ]; then
      sizes+=("$(hex_size "$copy/$hex")")
      notes+=("$which: overflows its section")
    else
      sizes+=(-)
      notes+=("$which: does not build")
      if [ $check = 1 ]; then
        case " $known " in
          *" $which "*) echo "known: $name does not build with $which yet" ;;
          *) built "$name ($which)" "$copy/make.log" ;;
        esac
      fi
    fi
  done
  [ $check = 0 ] || [ "${sizes[0]}" = - ] || echo "ok: $name builds (${sizes[0]} bytes)"
  row "$name" "$device" "${sizes[0]}" "${sizes[1]:--}" "$(hex_size "$bootloaders/$dir/$prebuilt")" \
    "${notes[*]:-}"
}

# c_library_example NAME DEVICE TARGET MAKE-ARGS...: built with its makefile by both compilers.
c_library_example() {
  local name=$1 device=$2 target=$3
  shift 3
  local sizes=() cc which
  for which in $builds; do
    cc=$tern
    [ $which = tern ] || cc=$stock
    local copy=$work/libc-$name-$which
    rm -rf "$copy"
    cp -r "$c_library_examples/$name" "$copy"
    find "$copy" -name '*.gz' -exec gunzip {} +
    if make -C "$copy" CC="$cc" "$@" "$target" > "$copy/make.log" 2>&1; then
      sizes+=("$(flash "$copy/$target")")
    else
      sizes+=(-)
      built "C library example $name ($which)" "$copy/make.log"
    fi
  done
  [ $check = 0 ] || [ "${sizes[0]}" = - ] || echo "ok: C library example $name builds"
  row "libc $name" "$device" "${sizes[0]}" "${sizes[1]:--}"
}

# program NAME DEVICE EXPECTED FLAGS-AND-SOURCES...: built by both compilers with one command;
# EXPECTED: what the program prints in simavr (empty: it is not run).
program() {
  local name=$1 device=$2 expected=$3
  shift 3
  local sizes=() cc which
  for which in $builds; do
    cc=$tern
    [ $which = tern ] || cc=$stock
    local elf=$work/${name//\//-}-$device-$which.elf
    mkdir -p "$elf.d"
    if (cd "$elf.d" && "$cc" -mmcu="$device" -Os "$@" -o "$elf") > "$elf.log" 2>&1; then
      sizes+=("$(flash "$elf")")
    else
      sizes+=(-)
      [ $which = stock ] && [ "$builds" = tern ] || built "$name $device ($which)" "$elf.log"
    fi
  done
  if [ -n "$expected" ] && [ "${sizes[0]}" != - ]; then
    verdict "$name" "$device" "$expected" "$(simulate "$device" "$work/${name//\//-}-$device-tern.elf")"
  elif [ $check = 1 ] && [ "${sizes[0]}" != - ]; then
    echo "ok: $name $device builds"
  fi
  row "$name" "$device" "${sizes[0]}" "${sizes[1]:--}"
}

# The controller example, with its makefile.
controller() {
  local sizes=() cc which
  for which in $builds; do
    cc=$tern
    [ $which = tern ] || cc=$stock
    local copy=$work/controller-$which
    rm -rf "$copy"
    cp -r "$src/examples/controller" "$copy"
    make -C "$copy" clean > /dev/null 2>&1
    if make -C "$copy" CC="$cc" controller.elf > "$copy/make.log" 2>&1; then
      sizes+=("$(flash "$copy/controller.elf")")
    else
      sizes+=(-)
      built "controller ($which)" "$copy/make.log"
    fi
  done
  [ $check = 0 ] || [ "${sizes[0]}" = - ] || echo "ok: controller builds"
  row controller atmega328p "${sizes[0]}" "${sizes[1]:--}"
}

[ $check = 1 ] || {
  echo "tern:  $tern"
  echo "stock: $("${STOCK_CLANG:-clang-19}" --version | head -n 1), through $stock"
  echo "all at -Os; bytes of flash (text + data); ratio = tern / stock clang-19"
  printf '%-26s %-11s %7s %7s %7s %9s %8s\n' program device tern clang-19 ratio prebuilt \
    tern/pre
}

# The bootloaders.
bootloader optiboot atmega328p optiboot atmega328 optiboot_atmega328.hex optiboot_atmega328.hex \
  "LDSECTIONS=-Wl,--section-start=.text=0x7000 -Wl,--section-start=.version=0x7ffe" stock
bootloader stk500v2 atmega2560 stk500v2 mega2560 stk500boot_v2_mega2560.hex \
  stk500boot_v2_mega2560.hex BOOTLOADER_ADDRESS=3C000 ""
bootloader ATmegaBOOT-atmega328 atmega328p atmega atmega328 ATmegaBOOT_168_atmega328.hex \
  ATmegaBOOT_168_atmega328.hex "LDSECTION=--section-start=.text=0x7000" stock
bootloader ATmegaBOOT-atmega8 atmega8 atmega8 ATmegaBOOT.hex ATmegaBOOT.hex ATmegaBOOT.hex \
  "LDSECTION=--section-start=.text=0x1000" stock

# The C library's example projects, at -Os, for the devices they are written for (asmdemo is
# left out: its file-scope register variables are refused).
c_library_example demo atmega8 demo.elf OPTIMIZE=-Os
c_library_example largedemo atmega16 largedemo.elf OPTIMIZE=-Os
c_library_example stdiodemo atmega16 stdiodemo.elf OPTIMIZE=-Os
c_library_example twitest atmega128 twitest.out "CFLAGS=-Os -g -Wall -ffreestanding -mmcu=atmega128"

# tern's examples.
ex=$src/examples
program hello atmega328p $'hello, world..\n40 + 2 = 42, 100000 / 7 = 14285..' "$ex/hello/hello.c"
program blink atmega328p "" "$ex/blink/blink.c"
program blink attiny85 "" "$ex/blink/blink.c"
program multifile atmega328p "multifile: checksum 0a2c, squares 650" "${console[@]}" \
  -I"$ex/multifile" "$ex/multifile/main.c" "$ex/multifile/table.c" "$ex/multifile/checksum.S"
board="board: up
port pin: on
counter: on
changes: 3
PB5 high
buffer full
largest: 300
checksum: 13147
ticks: 3, events: 103
board: done"
program cxx-board atmega328p "$board" -I"$ex/common" "${console[@]}" "$ex/cxx/board.cc" \
  "$ex/cxx/checksum.c"
program cxx-board-plain atmega328p "$board" "${console[@]}" "$ex/cxx/board_plain.c" \
  "$ex/cxx/checksum.c"
program arith atmega328p "" -std=gnu99 "${console[@]}" "$ex/arith/arith.c" \
  "$ex/arith/run_helper.S"
controller

# The firmware modules, each for the devices its header names.
builds="tern stock"
for file in "$here"/size/*.c; do
  name=size/$(basename "$file" .c)
  expected=$(sed -n 's|^// expect: *||p' "$file")
  for device in $(sed -n 's|^// devices: *||p' "$file"); do
    program "$name" "$device" "$expected" -Wall "${console[@]}" "$file"
  done
done

if [ $check = 0 ]; then
  printf '%s\n' "${ratios[@]}" | awk '{ s += log($1); n++ }
    END { if (n) printf "geometric mean tern / clang-19 over %d programs: %.3f\n", n, exp(s / n) }'
else
  [ $status = 0 ] && echo "PASSED: every program builds and prints what it should"
fi
exit $status
