#!/bin/bash
# Inline-asm ties that stay refused beside the register-sized structs and unions accepted, each
# with clang's own message at clang's place: the checks that follow an accepted tie are made too.
#   refused_asm_ties.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
mkdir -p "$2/refused_asm_ties" && cd "$2/refused_asm_ties" || exit 1
union='typedef union { char *p; unsigned int w; } addr16_t;'
failed=0
# name | source | expected error (line:column: message)
while IFS='|' read -r name source expected; do
  printf '%s\n%b\n' "$union" "$source" >"$name.c"
  # (The front end refuses them before code generation: with -fsyntax-only too.)
  for mode in -c -fsyntax-only; do
    if "$tern" -mmcu=atmega328p $mode "$name.c" -o "$name.o" 2>"$name.err"; then
      echo "FAILED: $name $mode compiled"; failed=1; continue
    fi
    if ! grep -qF "$name.c:$expected" "$name.err"; then
      echo "FAILED: $name $mode: expected '$name.c:$expected', got:"; cat "$name.err"; failed=1
    fi
    [ ! -e "$name.o" ] || { echo "FAILED: $name $mode: object left behind"; failed=1; }
  done
done <<'CASES'
smaller_mentioned|unsigned char f(unsigned int w) { unsigned char c; __asm__("inc %0" : "=r"(c) : "0"(w)); return c; }|2:85: error: unsupported inline asm: input with type 'unsigned int' matching output with type 'unsigned char'
narrower_output|char f(addr16_t a) { char c; __asm__("lpm %0,Z" : "=r"(c) : "0"(a)); return c; }|2:65: error: unsupported inline asm: input with type 'addr16_t' matching output with type 'char'
three_bytes|struct three { char c[3]; }; struct other3 { char a, b, c; };\nvoid f(struct three t, struct other3 *o) { __asm__("" : "=r"(*o) : "0"(t)); }|3:72: error: unsupported inline asm: input with type 'struct three' matching output with type 'struct other3'
float_output|union four { unsigned long l; char b[4]; };\nfloat f(union four u) { float x; __asm__("" : "=r"(x) : "0"(u)); return x; }|3:61: error: unsupported inline asm: input with type 'union four' matching output with type 'float'
asm_goto|void f(addr16_t a) { char *p; __asm__ goto("" : "=z"(p) : "0"(a) : : out); out:; }|2:63: error: unsupported inline asm: input with type 'addr16_t' matching output with type 'char *'
name_twice|char *f(addr16_t a) { char *p; __asm__("" : [x] "=z"(p) : [x] "0"(a)); return p; }|2:67: error: duplicate use of asm operand name "x"
output_matched_twice|char *f(addr16_t a, addr16_t b) { char *p; __asm__("" : "=z"(p) : "0"(a), "0"(b)); return p; }|2:79: error: more than one input constraint matches the same output '0'
unstorable_output|struct three { char c[3]; };\nvoid f(addr16_t a, struct three *t, long l) { char *p; __asm__("" : "=z"(p), "=r"(*t) : "0"(a), "1"(l)); }|3:83: error: impossible constraint in asm: can't store value into a register
CASES
[ $failed = 0 ] && echo "passed: refused_asm_ties"
exit $failed
