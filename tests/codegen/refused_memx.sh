#!/bin/bash
# The __memx address space is refused with a message that says what serves instead.
#   refused_memx.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
mkdir -p "$2/refused_memx" && cd "$2/refused_memx" || exit 1
printf 'const __memx char c = 1;\nchar get(const __memx char *p) { return *p; }\n' >memx.c
if "$tern" -mmcu=atmega2560 -c memx.c -o memx.o 2>memx.err; then
  echo "FAILED: __memx compiled"; exit 1
fi
grep -q "memx.c:1:7: error: the __memx address space .* is not supported: use __flash" memx.err ||
  { echo "FAILED: message:"; cat memx.err; exit 1; }
[ ! -e memx.o ] || { echo "FAILED: object left behind"; exit 1; }
echo "passed: refused_memx"
