#!/bin/bash
# Writes the device table of the toolchain: the C library's devices (the table device_facts.sh
# makes) with the installation's additions and corrections applied, one line per device in
# the same form, sorted by name:
#   device family variant flash ram_start macro llvm base
# The lines of the additions file are described at its head (components/toolchain/
# device_additions.txt). A line that names an unknown fact, a device it cannot add or
# correct, or a value of the wrong form ends the run with its file and line number. The
# output is written only when it changes, so that what is made from it is not made again.
#
# usage: add_devices.sh --c-library-devices FILE --additions FILE --llc FILE --out FILE
set -euo pipefail

while [ $# -gt 0 ]; do
  case "$1" in
    --c-library-devices) known=$2 ;;
    --additions) additions=$2 ;;
    --llc) llc=$2 ;;
    --out) out=$2 ;;
    *) echo "add_devices.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

# The facts of each device, in the columns after its name (family first, base last).
declare -A facts
while read -r device rest; do
  facts[$device]=$rest
done < <(grep -v '^#' "$known")

llvm_processors=$("$llc" -mtriple=avr -mcpu=help 2>&1 |
                    sed -n '/^Available CPUs/,/^Available features/p' | sed '1d;$d' | awk '{print $1}')

# Ends the run with the place of the line being read.
fail() {
  echo "add_devices.sh: $additions:$number: $device: $*" >&2
  exit 1
}

number=0
while IFS= read -r line || [ -n "$line" ]; do
  number=$((number + 1))
  read -ra words <<< "${line%%#*}"
  [ ${#words[@]} -gt 0 ] || continue
  device=${words[0]}
  [[ $device =~ ^[a-z][a-z0-9_]*$ ]] || fail "a device name is lower-case letters and digits"
  [[ $device != avr* ]] || fail "names beginning with avr are the families'"
  like=""
  changes=()
  for word in "${words[@]:1}"; do
    value=${word#*=}
    case "$word" in
      like=?*) like=$value ;;
      flash=?*) [[ $value =~ ^[1-9][0-9]*$ ]] || fail "flash=$value is not a number of bytes"
                changes+=("2 $value") ;;
      ram_start=?*) [[ $value =~ ^0x[0-9a-f]+$ ]] || fail "ram_start=$value is not 0x and hex digits"
                    changes+=("3 $value") ;;
      macro=?*) [[ $value =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]] || fail "macro=$value is not a macro name"
                changes+=("4 $value") ;;
      *) fail "unknown fact '$word' (like=, flash=, ram_start=, macro=)" ;;
    esac
  done
  if [ -n "$like" ]; then
    [ -z "${facts[$device]:-}" ] || fail "the C library has it already: correct it without like="
    [ -n "${facts[$like]:-}" ] || fail "like=$like is no device of the table"
    read -ra columns <<< "${facts[$like]}"
    [ "${columns[0]}" != avr1 ] ||
      fail "avr1 devices have no C library, which the driver's own specs leave out only for" \
        "the avr1 devices they name"
    columns[5]=$(grep -qxF "$device" <<< "$llvm_processors" && echo yes || echo no)
  else
    [ -n "${facts[$device]:-}" ] || fail "no such device: a device the C library lacks needs like="
    [ ${#changes[@]} -gt 0 ] || fail "the line corrects nothing"
    read -ra columns <<< "${facts[$device]}"
  fi
  for change in "${changes[@]}"; do
    columns[${change%% *}]=${change#* }
  done
  facts[$device]=${columns[*]}
done < "$additions"

{
  echo "# device family variant flash ram_start macro llvm base" \
    "(generated from the C library and $(basename "$additions"))"
  for device in "${!facts[@]}"; do
    echo "$device ${facts[$device]}"
  done | LC_ALL=C sort
} > "$out.new"
if cmp -s "$out.new" "$out"; then
  rm "$out.new"
else
  mv "$out.new" "$out"
fi
