#!/bin/bash
# Builds one code-generation case for each device and optimisation level its header names, runs
# it in the simulator and compares what it prints with the "expect:" lines of its header.
#   run_case.sh AVR_TERN CASE.c|CASE.cpp WORK_DIR [OBJDUMP]
set -uo pipefail
tern=$1
case_file=$2
work=$3
objdump=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$case_file")
name=${name%.*}
mkdir -p "$work/$name"
cd "$work/$name" || exit 1

header() { sed -n "s|^// $1: *||p" "$case_file"; }
devices=$(header devices)
levels=$(header levels)
flags=$(header flags)
# Further sources of the program (hand-written assembly, say), beside the case.
sources=
for f in $(header sources); do sources="$sources $here/$f"; done
header expect >expected.txt
# "asm-lacks: FUNCTION MNEMONIC" lines: instructions the function's code must not contain (a
# Perl regular expression that may go on into the operands: "cpc\tr\d+, r2\d").
header asm-lacks >asm-lacks.txt
# "asm-seq: FUNCTION MNEMONIC..." lines: instructions that must follow one another in the
# function's code.
header asm-seq >asm-seq.txt
# "asm-levels: LEVEL..." (optional): the levels the asm- lines are checked at (all by default).
asm_levels=$(header asm-levels)
# "image-lacks: REGEX" lines: what no line of the linked program's disassembly (its own code,
# the start-up code and the library code it links) may match, as a Perl regular expression.
header image-lacks >image-lacks.txt
# "symbols: REGEX" lines: what some line of the linked program's symbol table ("objdump -t":
# address, binding and type flags, section, size, name) must match, as a Perl regular expression.
header symbols >symbols.txt
[ ! -s image-lacks.txt ] && [ ! -s symbols.txt ] || [ -n "$objdump" ] ||
  { echo "$case_file: image-lacks: and symbols: need the OBJDUMP argument" >&2; exit 1; }
[ -n "$devices" ] && [ -n "$levels" ] && [ -s expected.txt ] ||
  { echo "$case_file: needs devices:, levels: and expect: lines" >&2; exit 1; }

failed=0
for device in $devices; do
  for level in $levels; do
    elf=$device$level.elf
    # shellcheck disable=SC2086
    if ! "$tern" -mmcu="$device" $level $flags -I"$here" -I"$here/../../examples/common" \
      -Wl,--section-start=.mmcu=0x910000 -o "$elf" "$case_file" $sources 2>build.err; then
      echo "FAILED: $name $device $level does not build:"
      cat build.err
      failed=1
      continue
    fi
    if { [ -s asm-lacks.txt ] || [ -s asm-seq.txt ]; } &&
      { [ -z "$asm_levels" ] || [[ " $asm_levels " == *" $level "* ]]; }; then
      # shellcheck disable=SC2086
      "$tern" -mmcu="$device" $level $flags -I"$here" -I"$here/../../examples/common" -S \
        -o "$elf.s" "$case_file" 2>/dev/null
      while read -r function mnemonic; do
        if sed -n "/^$function:/,/^\.Lfunc_end/p" "$elf.s" | grep -qP "^\t$mnemonic(\t|$)"; then
          echo "FAILED: $name $device $level: $function contains $mnemonic"
          failed=1
        fi
      done <asm-lacks.txt
      while read -r function sequence; do
        code=$(sed -n "/^$function:/,/^\.Lfunc_end/p" "$elf.s" |
          sed -n 's/^\t\([a-z][a-z0-9]*\)\t.*/\1/p' | tr '\n' ' ')
        if [[ " $code" != *" $sequence "* ]]; then
          echo "FAILED: $name $device $level: $function lacks the sequence $sequence: $code"
          failed=1
        fi
      done <asm-seq.txt
    fi
    if [ -s image-lacks.txt ]; then
      "$objdump" -d "$elf" >"$elf.dis"
      while read -r pattern; do
        if grep -P -- "$pattern" "$elf.dis"; then
          echo "FAILED: $name $device $level: the program has the instructions above"
          failed=1
        fi
      done <image-lacks.txt
    fi
    if [ -s symbols.txt ]; then
      "$objdump" -t "$elf" >"$elf.sym"
      while read -r pattern; do
        if ! grep -qP -- "$pattern" "$elf.sym"; then
          echo "FAILED: $name $device $level: no symbol matches $pattern"
          failed=1
        fi
      done <symbols.txt
    fi
    timeout 60 simavr -m "$device" -f 16000000 "$elf" 2>&1 | tr -d '\000' |
      sed 's/\x1b\[[0-9;]*m//g' | grep -v -e '^Loaded ' -e '^simavr: ' -e '^SIMAVR: ' \
      -e 'cycle timer' -e '^\.' | sed 's/^O://' >got.txt
    if ! diff -u expected.txt got.txt >diff.txt; then
      echo "FAILED: $name $device $level prints other lines:"
      cat diff.txt
      failed=1
    fi
  done
done
[ $failed = 0 ] && echo "passed: $name ($(echo $devices | wc -w) devices, $(echo $levels | wc -w) levels)"
exit $failed
