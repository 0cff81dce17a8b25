#!/bin/bash
# Writes the C library's part of the device table: one line per device the C library has a
# start file for, with the facts every other part of the installation is generated from
# (add_devices.sh adds the installation's own additions and corrections to it).
#   device family variant flash ram_start macro llvm base
# device    the -mmcu= name (the start file crt<device>.o names it)
# family    the architecture the start file is built for (the e_flags of its ELF header)
# variant   the library directory holding the start file and the device library ("." = top)
# flash     bytes of program memory (FLASHEND + 1 of the C library's header for the device)
# ram_start first RAM address in data space (RAMSTART of the header)
# macro     the macro by which the C library's <avr/io.h> selects the device's header
# llvm      "yes" when LLVM's AVR code generator lists the device as a processor, else "no"
# base      the C library's device whose start file (crt<base>.o) and device library
#           (lib<base>.a) the device links: here the device itself
#
# The variants file lists the library variants: each directory of the C library with a libc.a
# (but not the short-calls builds), its family, and the switch that selects it:
#   directory family switch
#
# usage: device_facts.sh --c-library DIR (the unpacked package's usr/lib/avr) --clang FILE
#                        --llc FILE --out FILE --variants-out FILE
set -euo pipefail

while [ $# -gt 0 ]; do
  case "$1" in
    --c-library) clib=$2 ;;
    --clang) clang=$2 ;;
    --llc) llc=$2 ;;
    --out) out=$2 ;;
    --variants-out) variants_out=$2 ;;
    *) echo "device_facts.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

# The architecture numbers of the ELF header's flags (the low 7 bits).
family_of_arch() {
  case "$1" in
    1) echo avr1 ;; 2) echo avr2 ;; 25) echo avr25 ;; 3) echo avr3 ;; 31) echo avr31 ;;
    35) echo avr35 ;; 4) echo avr4 ;; 5) echo avr5 ;; 51) echo avr51 ;; 6) echo avr6 ;;
    100) echo avrtiny ;; 102) echo avrxmega2 ;; 103) echo avrxmega3 ;; 104) echo avrxmega4 ;;
    105) echo avrxmega5 ;; 106) echo avrxmega6 ;; 107) echo avrxmega7 ;;
    *) echo "device_facts.sh: unknown architecture number $1" >&2; exit 1 ;;
  esac
}

declare -A llvm_knows
while read -r cpu _; do
  [ -z "$cpu" ] || llvm_knows[$cpu]=1
done < <("$llc" -mtriple=avr -mcpu=help 2>&1 | sed -n '/^Available CPUs/,/^Available features/p' |
           sed '1d;$d')
[ ${#llvm_knows[@]} -gt 0 ] || { echo "device_facts.sh: $llc lists no AVR processors" >&2; exit 1; }

# The header-selecting macros of <avr/io.h>, by lower-case device name.
declare -A macro_of
while read -r macro; do
  name=${macro#__AVR_}
  name=${name%__}
  macro_of[${name,,}]=$macro
done < <(grep -o 'defined *(* *__AVR_[A-Za-z0-9_]*__' "$clib/include/avr/io.h" |
           grep -o '__AVR_[A-Za-z0-9_]*__' | sort -u)

# Evaluates the C library's FLASHEND and RAMSTART for one device: "flash ram_start".
header_facts() {  # header_facts DEVICE MACRO
  local text
  text=$(printf '#include <avr/io.h>\n@ FLASHEND @ RAMSTART @\n' |
         "$clang" --target=avr -mmcu=avr2 -nostdinc -isystem "$clib/include" -D"$2" -E -P -w \
           -x c - 2>/dev/null | grep '^@')
  # The integer suffixes of C mean nothing to the shell's arithmetic.
  text=$(sed -E 's/\b(0[xX][0-9A-Fa-f]+|[0-9]+)[UuLl]+\b/\1/g' <<< "$text")
  local flash_end ram_start
  flash_end=$(awk -F@ '{print $2}' <<< "$text")
  ram_start=$(awk -F@ '{print $3}' <<< "$text")
  printf '%d 0x%x\n' $((flash_end + 1)) $((ram_start))
}

{
  echo "# device family variant flash ram_start macro llvm base (generated from the C library)"
  while read -r crt; do
    dir=$(dirname "${crt#"$clib"/lib/}")
    device=$(basename "$crt" .o)
    device=${device#crt}
    flags=$(od -An -t u4 -j 36 -N 4 "$crt" | tr -d ' ')
    family=$(family_of_arch $((flags & 0x7f)))
    macro=${macro_of[$device]:-}
    [ -n "$macro" ] || { echo "device_facts.sh: <avr/io.h> has no $device" >&2; exit 1; }
    [ -f "$clib/lib/$dir/lib$device.a" ] ||
      { echo "device_facts.sh: no lib$device.a beside $crt" >&2; exit 1; }
    echo "$device $family $dir $(header_facts "$device" "$macro") $macro" \
      "$([ -n "${llvm_knows[$device]:-}" ] && echo yes || echo no) $device"
  done < <(find "$clib/lib" -name 'crt*.o') | LC_ALL=C sort
} > "$out.new"

# The family of a variant directory: the one of its devices, or the directory's own name.
{
  echo "# directory family switch (generated from the C library)"
  while read -r libc; do
    dir=$(dirname "${libc#"$clib"/lib/}")
    family=$(awk -v dir="$dir" '$3 == dir { print $2; exit }' "$out.new")
    case "$dir" in
      .) family=avr2 switch=mmcu=avr2 ;;
      *tiny-stack) switch=mmcu=$family-tiny-stack ;;
      *) family=${family:-$dir} switch=mmcu=$dir ;;
    esac
    echo "$dir $family $switch"
  done < <(find "$clib/lib" -name libc.a -not -path '*/short-calls/*' | LC_ALL=C sort)
} > "$variants_out.new"
mv "$out.new" "$out"
mv "$variants_out.new" "$variants_out"
