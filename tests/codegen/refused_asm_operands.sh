#!/bin/bash
# What inline assembly and naked functions cannot be given, each refused with an error at the
# statement that asks for it, at every optimisation level, and no object left behind.
#   refused_asm_operands.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
mkdir -p "$2/refused_asm_operands" && cd "$2/refused_asm_operands" || exit 1
failed=0
# name | source | expected error (line:column: message)
while IFS='|' read -r name source expected; do
  printf '%b\n' "$source" >"$name.c"
  for level in -O0 -Os -O2; do
    if "$tern" -mmcu=atmega2560 $level -c "$name.c" -o "$name.o" 2>"$name.err"; then
      echo "FAILED: $name $level compiled"; failed=1; continue
    fi
    if ! grep -qF "$name.c:$expected" "$name.err"; then
      echo "FAILED: $name $level: expected '$name.c:$expected', got:"; cat "$name.err"; failed=1
    fi
    [ ! -e "$name.o" ] || { echo "FAILED: $name $level: object left behind"; failed=1; }
  done
done <<'CASES'
naked_value|__attribute__((naked)) int g(int a) { return a + 1; }|1:39: error: naked function 'g' cannot return a value: a naked function has no return instruction; return it from inline assembly instead
naked_value_late|__attribute__((naked)) unsigned char h(unsigned char a) {\n  if (a) __asm__ volatile("ret");\n  return 2;\n}|3:3: error: naked function 'h' cannot return a value
naked_frame|__attribute__((naked)) void fill(unsigned char i) {\n  volatile unsigned char a[4];\n  a[i] = 1;\n  __asm__ volatile("ret");\n}|1:29: error: naked function 'fill' needs stack space for its variables, but a naked function gets no stack frame
y_beside_frame_memory|unsigned char f(const unsigned char *p) {\n  volatile unsigned char x = 1; unsigned char r;\n  __asm__ volatile("ld %0, y" : "=r"(r) : "y"(p), "m"(x));\n  return r;\n}|3:20: error: an operand in Y and an operand in the stack frame, which is addressed through Y, cannot be given to one asm statement
y_in_asm_goto|void f(char *p) {\n  __asm__ goto("ld r0, y\\n\\tbrne %l1" : : "y"(p) : : out);\nout:;\n}|2:16: error: an asm goto statement cannot take an operand in Y
CASES
[ $failed = 0 ] && echo "passed: refused_asm_operands"
exit $failed
