#!/bin/bash
# Image sizes with and without -flto: the controller firmware (its own makefile), the C++
# board example and its C twin, the multi-file example and register_heavy.c, all at -Os for
# the ATmega328P. Prints flash (text + data) of each build and what -flto saved; the programs
# that print something are run in simavr and must print the same with both builds. Not a
# test: it prints figures.
#   lto_sizes.sh AVR_TERN
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
tern=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common=(-mmcu=atmega328p -Os -I"$src/examples/common" -Wl,--section-start=.mmcu=0x910000)
status=0

flash() { avr-size "$1" | awk 'NR == 2 { print $1 + $2 }'; }
output() {
  timeout 60 simavr -m atmega328p -f 16000000 "$1" 2>&1 | tr -d '\000' | grep '^O:'
}

report() {  # report NAME WITHOUT WITH
  printf '%-26s %8s %8s %8s %6s%%\n' "$1" "$2" "$3" "$(($2 - $3))" \
    "$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.1f", 100 * (a - b) / a }')"
}

printf '%-26s %8s %8s %8s %7s\n' program without -flto saved saved
cp -r "$src/examples/controller" "$work/controller"
sizes=()
for flag in "" -flto; do
  make -C "$work/controller" clean > /dev/null
  make -C "$work/controller" CC="$tern $flag" > "$work/make.log" 2>&1 ||
    { cat "$work/make.log" >&2; status=1; }
  sizes+=("$(flash "$work/controller/controller.elf")")
done
report "controller (13 files)" "${sizes[@]}"

for program in "cxx example:$src/examples/cxx/board.cc $src/examples/cxx/checksum.c" \
    "cxx example in C:$src/examples/cxx/board_plain.c $src/examples/cxx/checksum.c" \
    "multifile:$src/examples/multifile/main.c $src/examples/multifile/table.c $src/examples/multifile/checksum.S" \
    "register_heavy.c:$here/register_heavy.c"; do
  name=${program%%:*}
  read -r -a files <<< "${program#*:}"
  sizes=() outputs=()
  for flag in "" -flto; do
    elf=$work/prog$flag.elf
    # shellcheck disable=SC2086
    "$tern" "${common[@]}" $flag -I"$src/examples/multifile" "${files[@]}" -o "$elf" \
      2> "$work/err" || { cat "$work/err" >&2; status=1; continue 2; }
    sizes+=("$(flash "$elf")")
    outputs+=("$(output "$elf")")
  done
  report "$name" "${sizes[@]}"
  [ "${outputs[0]}" = "${outputs[1]}" ] ||
    { echo "$name prints differently with -flto" >&2; status=1; }
done
exit $status
