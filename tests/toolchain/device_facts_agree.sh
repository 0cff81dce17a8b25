#!/bin/bash
# Checks that a laid-out toolchain tree, as its driver reports it, agrees with the device
# table the tree was made from:
#   - for every device of the table, the library variant the driver chooses
#     (-print-multi-directory) and the link it would run (-###): the linker emulation of the
#     device's family, its flash size, its data start, the start file (which must be found,
#     and be the C library's start file of the device's base in the device's variant), and
#     the device library and C library (none for avr1, which has no C library);
#   - the driver's variant list (-print-multi-lib) against the variants file;
#   - the tree's installed copy of the device table against the table;
#   - every line of the installation's additions file against the table.
# Prints one line per disagreement and fails when there is any.
#   device_facts_agree.sh ROOT DEVICE_TABLE VARIANTS ADDITIONS
set -uo pipefail

root=$1
table=$2
variants=$3
additions=$4
tern=$root/bin/avr-tern
[ -x "$tern" ] || { echo "FAILED: no driver at $tern"; exit 1; }

failures=0
failed() {
  echo "FAILED $*"
  failures=$((failures + 1))
}

cmp -s "$table" "$root/lib/tern/avr/4.1.2/device-table" ||
  failed "the tree's lib/tern/avr/4.1.2/device-table is not $table"

want=$(awk '!/^#/ { print ($1 == "." ? ".;" : $1 ";@" $3) }' "$variants" | sort)
have=$("$tern" -print-multi-lib | sort)
[ "$want" = "$have" ] ||
  failed "-print-multi-lib: $(diff <(echo "$want") <(echo "$have") | grep '^[<>]' | tr '\n' ' ')"

# The data start of each linker emulation, for the links that give none.
declare -A default_data_start

# check_link DEVICE FAMILY VARIANT FLASH RAM_START BASE WORD...: the link words against the
# device's facts.
check_link() {
  local device=$1 family=$2 variant=$3 flash=$4 ram_start=$5 base=$6
  shift 6
  local words=" $* " emulation="" data_start="" length="" crt=""
  while [ $# -gt 0 ]; do
    case "$1" in
      -m) emulation=$2 ;;
      -Tdata) data_start=$2 ;;
      __TEXT_REGION_LENGTH__=*) length=${1#*=} ;;
      */crt*.o | crt*.o) crt=$1 ;;
    esac
    shift
  done
  [ "$emulation" = "$family" ] || failed "$device: linked as $emulation, not $family"
  [ "$length" = "$flash" ] || failed "$device: flash $length, not $flash"
  [ -n "${default_data_start[$family]:-}" ] || default_data_start[$family]=$(
    "$root/avr/bin/ld" -m "$family" --verbose |
      sed -n 's/.*__DATA_REGION_ORIGIN__ : \(0x[0-9a-fA-F]*\);.*/\1/p')
  [ -n "$data_start" ] || data_start=${default_data_start[$family]}
  [ $((data_start)) = $((0x800000 + ram_start)) ] ||
    failed "$device: data at $data_start, RAM starts at $ram_start"
  if [ "$(readlink -f "$crt")" != "$(readlink -f "$root/avr/lib/$variant/crt$base.o")" ]; then
    failed "$device: start file '$crt', not the C library's $variant/crt$base.o"
  fi
  if [ "$family" = avr1 ]; then
    [[ $words != *" -lc "* && $words != *" -l$base "* ]] ||
      failed "$device: an avr1 device linked with a C library"
  else
    [[ $words == *" -lc "* && $words == *" -l$base "* ]] ||
      failed "$device: not linked with -lc and -l$base"
  fi
}

# The links are only printed (-###), of an empty object.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
: > "$scratch/x.o"
devices=0
while read -r device family variant flash ram_start _ _ base; do
  devices=$((devices + 1))
  multi=$("$tern" -mmcu="$device" -print-multi-directory 2>&1)
  [ "$multi" = "$variant" ] || failed "$device: variant '$multi', not $variant"
  link=$("$tern" -mmcu="$device" -### -o "$scratch/x.elf" "$scratch/x.o" 2>&1 | tail -n 1 | tr -d '"')
  # shellcheck disable=SC2086 # the words of the link
  check_link "$device" "$family" "$variant" "$flash" "$ram_start" "$base" $link
done < <(grep -v '^#' "$table")

# Each addition or correction is in the table as its line says.
number=0
while IFS= read -r line || [ -n "$line" ]; do
  number=$((number + 1))
  read -ra words <<< "${line%%#*}"
  [ ${#words[@]} -gt 0 ] || continue
  row=$(awk -v d="${words[0]}" '$1 == d' "$table")
  [ -n "$row" ] || { failed "$additions:$number: ${words[0]} is not in the table"; continue; }
  read -ra columns <<< "$row"
  for word in "${words[@]:1}"; do
    value=${word#*=}
    case "$word" in
      like=*) have=${columns[7]} value=$(awk -v d="$value" '$1 == d { print $8 }' "$table") ;;
      flash=*) have=${columns[3]} ;;
      ram_start=*) have=${columns[4]} ;;
      macro=*) have=${columns[5]} ;;
      *) have="(no such fact)" ;;
    esac
    [ "$have" = "$value" ] || failed "$additions:$number: ${words[0]} $word, the table has $have"
  done
done < "$additions"

echo "$devices devices, $failures disagreements"
[ "$devices" -gt 0 ] && [ "$failures" = 0 ]
