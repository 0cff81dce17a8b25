#!/bin/bash
# The reduced tiny cores (attiny10 and kin) have no LDD/STD with a displacement: locals,
# spills, incoming and outgoing stack arguments must be reached through LD/ST. The simulator
# has no such core, so this builds a table of functions that use the frame heavily for
# attiny10 at each level, and checks that the assembler takes the code and that the
# disassembly has no displacement form.
#   tiny_frame_accesses.sh AVR_TERN WORK_DIR OBJDUMP
set -uo pipefail
tern=$1
objdump=$3
mkdir -p "$2/tiny_frame_accesses" && cd "$2/tiny_frame_accesses" || exit 1
cat >frames.c <<'C'
extern unsigned char arr[];
unsigned char get(unsigned char i) { return arr[i]; }
void put(unsigned char i, unsigned char v) { arr[i] = v; }
long callee(long a, long b, long c, long d);
long pass_longs(long x) { return callee(x, x + 1, x + 2, x + 3) + 1; }
char callee8(char a, char b, char c, char d, char e, char f, char g, char h);
char pass_bytes(char x) { return callee8(x, 1, 2, 3, 4, 5, 6, x); }
char take_bytes(char a, char b, char c, char d, char e, char f, char g, char h) {
  return a + b * c - d + (e ^ f) - g * h;
}
int take_ints(int a, int b, int c, int d, int e) { return a - e + b * d - c; }
void fill(unsigned char *p, unsigned char n);
unsigned char local_array(unsigned char n) {
  unsigned char buf[20];
  fill(buf, n);
  return buf[n] + buf[19] + buf[0];
}
unsigned sum_vla(unsigned char n) {
  unsigned char v[n];
  fill(v, n);
  unsigned s = 0;
  for (unsigned char i = 0; i < n; i++)
    s += v[i];
  return s;
}
long spills(long a, long b) {
  long x = a * b, y = a / (b | 1), z = a % (b | 1);
  fill((unsigned char *)&x, 4);
  return x + y * z - callee(y, z, x, a);
}
C
failed=0
for level in -O0 -O1 -Os -O2; do
  if ! "$tern" -mmcu=attiny10 $level -c frames.c -o "frames$level.o" 2>"frames$level.err"; then
    echo "FAILED: attiny10 $level does not assemble:"
    cat "frames$level.err"
    failed=1
    continue
  fi
  "$objdump" -d "frames$level.o" >"frames$level.dis" || { echo "FAILED: $objdump"; exit 1; }
  grep -q -P '\tst\t' "frames$level.dis" ||
    { echo "FAILED: attiny10 $level: no store in the disassembly"; failed=1; }
  if grep -P '\t(ldd|std)\t|[YZ]\+[0-9]' "frames$level.dis"; then
    echo "FAILED: attiny10 $level: displacement forms above"
    failed=1
  fi
done
[ $failed = 0 ] && echo "passed: tiny_frame_accesses"
exit $failed
