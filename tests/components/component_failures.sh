#!/bin/bash
# component_failures.sh AVR-TERN [SANITIZED]: inputs that once ended front1 or as silently (a child killed
# by a signal, a read without end) each fail with one message that names the component, the
# input and the reason; no output and no temporary is left behind. Deep nesting that fits the
# compiler's own stack compiles.
set -uo pipefail
driver=$1
# ON for a sanitizer build, whose runtime reports a stack overflow itself and ends the process
# that overflowed: the rows that overflow the compiler's stack are left out there.
sanitized=${2:-OFF}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir tmp
export TMPDIR=$work/tmp

# N nested "if"s without braces (braces stop at clang's bracket depth of 256).
nested_ifs() {
  {
    echo 'int f(int x) {'
    yes 'if (x)' | head -n "$1"
    echo 'x++; return x; }'
  }
}
nested_ifs 10000 > ifs10k.c
# Unary operators nest one level each: a million is beyond any stack the compiler is given.
{ printf 'int x = '; head -c 1000000 /dev/zero | tr '\0' '!'; echo '1;'; } > bangs.c
for i in $(seq 200); do echo "int f$i(int x) { return x * $i; }"; done > many.c
echo 'template <int N> struct R { static const int v = R<N + 1>::v; }; int x = R<0>::v;' > endless.cc
echo '.incbin "/dev/zero"' > zero.s
mkfifo fifo
printf '.byte 1\n.incbin "fifo"\n' > fifo.s
echo '.incbin "missing.bin"' > missing.s
{ printf '.byte '; yes '(' | head -n 300000 | tr -d '\n'; printf 1; yes ')' | head -n 300000 | tr -d '\n'; echo; } > parens.s
head -c 6000 /dev/zero > blob.bin
echo '.incbin "blob.bin"' > blob.s
truncate -s 17M huge.bin
echo '.incbin "huge.bin"' > huge.s

status=0
fail() {
  echo "FAIL $*" >&2
  status=1
}

# name | file size limit (KiB, "-": none) | options and input | output | expected message (ERE)
while IFS='|' read -r name limit args output expected; do
  [ -z "$name" ] && continue
  [ "$sanitized" = ON ] && [[ $name == *"beyond the stack" ]] && continue
  rm -f "$output"
  # shellcheck disable=SC2086
  (
    [ "$limit" = - ] || ulimit -f "$limit"
    exec timeout 60 "$driver" -mmcu=atmega328p $args -o "$output"
  ) > out.txt 2> err.txt
  rc=$?
  if [ "$expected" = OK ]; then
    [ $rc = 0 ] && [ -s "$output" ] || fail "$name: status $rc, $(head -c 300 err.txt)"
  else
    [ $rc != 0 ] || fail "$name: status 0"
    grep -Eq -- "$expected" err.txt || fail "$name: expected /$expected/, got: $(head -c 300 err.txt)"
    errors=$(grep -Ec 'error:' err.txt)
    [ "$errors" = 1 ] || fail "$name: $errors error lines: $(head -c 600 err.txt)"
    ! grep -Eq 'PLEASE|Stack dump|bug report' err.txt || fail "$name: a crash report"
    [ ! -e "$output" ] || fail "$name: left $output"
  fi
  [ -z "$(ls -A tmp)" ] || fail "$name: left temporaries: $(ls tmp)"
  rm -rf tmp/* "$output"
done <<'TABLE'
10,000 nested ifs compile|-|-c ifs10k.c|ifs10k.o|OK
nesting beyond the stack|-|-c bangs.c|bangs.o|^front1: error: compiling 'bangs.c' ended by signal SIG(SEGV \(Segmentation fault\)|ABRT \(Aborted\))$
endless template recursion|-|-c endless.cc|endless.o|endless.cc:1:[0-9]+: fatal error: recursive template instantiation exceeded maximum depth of 1024
assembly file too large|1|-S many.c|big.s|^front1: error: cannot write 'big.s': File too large$
object file too large|1|-c many.c|big.o|^front1: error: cannot write '.*\.s': File too large$
assembler's object too large|2|-c blob.s|blob.o|^as: error: cannot write 'blob.o': File too large$
assembler nesting beyond the stack|-|-c parens.s|parens.o|^as: error: assembling 'parens.s' ended by signal SIG(SEGV \(Segmentation fault\)|ABRT \(Aborted\))$
incbin of a device|-|-c zero.s|zero.o|^zero.s:1:1: error: '/dev/zero' is not a regular file, which '.incbin' needs$
incbin of a FIFO|-|-c fifo.s|fifo.o|^fifo.s:2:1: error: 'fifo' is not a regular file, which '.incbin' needs$
incbin beyond any AVR memory|-|-c huge.s|huge.o|^huge.s:1:1: error: 'huge.bin' is larger than the 16 MiB any AVR memory can hold$
incbin of a missing file|-|-c missing.s|missing.o|^missing.s:1:1: error: Could not find incbin file 'missing.bin'$
TABLE
exit $status
