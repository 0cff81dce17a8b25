#!/bin/bash
# Operands that their field cannot hold are errors that name the operand, never a silent
# truncation: constants out of range, and symbols in fields that no relocation holds (bit
# numbers) when the file does not define them.
#   asm_operand_ranges.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
mkdir -p "$2/asm_operand_ranges" && cd "$2/asm_operand_ranges" || exit 1
failed=0
# instruction | what the message must say
while IFS='|' read -r line message; do
  printf '\t.equ big, 256\n\t%s\n' "$line" >t.s
  rm -f t.o
  if "$tern" -mmcu=atxmega128a1 -c t.s -o t.o 2>t.err; then
    echo "FAILED: '$line' assembled"
    failed=1
  elif ! grep -qF "t.s:2:2: error: $message" t.err; then
    echo "FAILED: '$line': message:"
    cat t.err
    failed=1
  elif [ -e t.o ]; then
    echo "FAILED: '$line': object left behind"
    failed=1
  fi
done <<'TABLE'
ldi r20, 256|out of range immediate 256 (expected an integer in the range -256 to 255)
subi r20, -257|out of range immediate -257 (expected an integer in the range -256 to 255)
cpi r20, big|out of range immediate 256 (expected an integer in the range -256 to 255)
sbrc r24, 8|out of range bit number 8 (expected an integer in the range 0 to 7)
bst r24, -1|out of range bit number -1 (expected an integer in the range 0 to 7)
bset 8|out of range bit number 8 (expected an integer in the range 0 to 7)
des 16|out of range DES round 16 (expected an integer in the range 0 to 15)
sbi 32, 1|out of range I/O address 32 (expected an integer in the range 0 to 31)
in r24, 64|out of range I/O address 64 (expected an integer in the range 0 to 63)
adiw r24, 64|out of range immediate 64 (expected an integer in the range 0 to 63)
ldd r24, Y+64|out of range displacement 64 (expected an integer in the range 0 to 63)
sbrc r24, ext|operand 'ext' must be a constant known in this file: no relocation can hold a bit number
sbis 5, ext+1|operand 'ext+1' must be a constant known in this file: no relocation can hold a bit number
bld r24, ext|operand 'ext' must be a constant known in this file: no relocation can hold a bit number
brbs ext, .|operand 'ext' must be a constant known in this file: no relocation can hold a bit number
TABLE
# What stays accepted: 8-bit numbers signed or not, complements of them, byte operators.
printf '\tldi r20, ~0x80\n\tandi r20, -256\n\tldi r20, 255\n\tldi r20, lo8(0x1234)\n\tsbi 31, 7\n' >ok.s
"$tern" -mmcu=atmega328p -c ok.s -o ok.o || { echo "FAILED: ok.s"; failed=1; }
[ $failed = 0 ] && echo "passed: asm_operand_ranges"
exit $failed
