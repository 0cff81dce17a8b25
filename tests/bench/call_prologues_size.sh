#!/bin/bash
# Code size with and without -mcall-prologues: builds register_heavy.c (and any further C
# programs given) for each device and level ($CALL_PROLOGUES_DEVICES, $CALL_PROLOGUES_LEVELS;
# atmega328p atmega2560 attiny85 at -Os by default), prints .text of each build (the shared
# helpers included) and checks in simavr that both builds print the same lines.
#   call_prologues_size.sh AVR_TERN [PROGRAM.c ...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tern=$(realpath "$1")
shift
programs=("$here/register_heavy.c" "$@")
read -r -a devices <<< "${CALL_PROLOGUES_DEVICES:-atmega328p atmega2560 attiny85}"
read -r -a levels <<< "${CALL_PROLOGUES_LEVELS:--Os}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
printf '%-22s %-11s %-4s %8s %8s %7s\n' program device level without with saved
for program in "${programs[@]}"; do
  for device in "${devices[@]}"; do
    for level in "${levels[@]}"; do
      sizes=() outputs=()
      for flag in "" -mcall-prologues; do
        elf=$work/$device$level$flag.elf
        # shellcheck disable=SC2086
        if ! "$tern" -mmcu="$device" $level $flag -I"$here/../../examples/common" \
          -Wl,--section-start=.mmcu=0x910000 -o "$elf" "$program" 2>"$work/err"; then
          echo "$(basename "$program") $device $level $flag does not build:" >&2
          cat "$work/err" >&2
          status=1
          continue 2
        fi
        sizes+=("$(avr-size -A "$elf" | awk '$1 == ".text" { print $2 }')")
        outputs+=("$(timeout 60 simavr -m "$device" -f 16000000 "$elf" 2>&1 | tr -d '\000' |
          sed 's/\x1b\[[0-9;]*m//g' | grep -v -e '^Loaded ' -e '^simavr: ' -e '^SIMAVR: ' \
          -e 'cycle timer' -e '^\.' -e 'avr_gdb_init')")
      done
      saved=$((sizes[0] - sizes[1]))
      printf '%-22s %-11s %-4s %8s %8s %6s%%\n' "$(basename "$program")" "$device" "$level" \
        "${sizes[0]}" "${sizes[1]}" "$(awk -v a="${sizes[0]}" -v s="$saved" \
        'BEGIN { printf "%.1f", 100 * s / a }')"
      if [ "${outputs[0]}" != "${outputs[1]}" ] || [ -z "${outputs[0]}" ]; then
        echo "  different output: '${outputs[0]}' / '${outputs[1]}'" >&2
        status=1
      fi
    done
  done
done
exit $status
