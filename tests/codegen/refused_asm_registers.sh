#!/bin/bash
# What the code generator and the assembler cannot do with the registers an asm statement is
# given, each refused with one error at the statement, in the words of the constraint or the
# operand at fault, at every optimisation level, with no object left behind: no fatal error
# without a place, no register-allocation cutoff naming a switch, no link that fails later on
# a register taken for a symbol.
#   refused_asm_registers.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
mkdir -p "$2/refused_asm_registers" && cd "$2/refused_asm_registers" || exit 1
failed=0
# name | source | expected error (line:column: message)
while IFS='|' read -r name source expected; do
  printf '%b\n' "$source" >"$name.c"
  for level in -O0 -Os -O2; do
    rm -f "$name.o"
    if "$tern" -mmcu=atmega2560 $level -c "$name.c" -o "$name.o" 2>"$name.err"; then
      echo "FAILED: $name $level compiled"; failed=1; continue
    fi
    if ! grep -qF "$name.c:$expected" "$name.err" || [ "$(grep -c 'error:' "$name.err")" != 1 ]; then
      echo "FAILED: $name $level: expected only '$name.c:$expected', got:"; cat "$name.err"; failed=1
    fi
    [ ! -e "$name.o" ] || { echo "FAILED: $name $level: object left behind"; failed=1; }
  done
done <<'CASES'
sp_input|int f(int a) {\n  __asm__ volatile("nop" :: "q"(a));\n  return a;\n}|2:20: error: couldn't allocate input reg for constraint 'q'
sp_output|int f(void) {\n  int a;\n  __asm__ volatile("" : "=q"(a));\n  return a;\n}|3:20: error: couldn't allocate output register for constraint 'q'
too_many_registers|long long f(long long a, long long b, long long c, long long d) {\n  __asm__ volatile("" : "+r"(a), "+r"(b), "+r"(c), "+r"(d));\n  return a + b + c + d;\n}|2:20: error: inline assembly requires more registers than available
register_for_ldi|char x;\nint main(void) {\n  __asm__("ldi r16, %0" :: "r"(x));\n  return 0;\n}|3:11: error: 'ldi' needs a constant operand, not register r
register_for_cpi|void f(char c) { __asm__ volatile("cpi %0, %0" :: "d"(c)); }|1:35: error: 'cpi' needs a constant operand, not register r24
register_for_lds|void f(char c) { __asm__ volatile("lds r0, %0" :: "r"(c)); }|1:35: error: 'lds' needs an address operand, not register r24
register_for_call|void f(int p) { __asm__ volatile("call %0" :: "r"(p)); }|1:34: error: 'call' needs an address operand, not register r24
CASES
[ $failed = 0 ] && echo "passed: refused_asm_registers"
exit $failed
