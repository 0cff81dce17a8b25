#!/bin/bash
# A function's address plus a constant as a static initialiser is refused, by name, on a device
# with a 3-byte PC, where the linker would make a stub for the sum rather than add the constant
# to the function's stub; with a 2-byte PC it is exact (program_addresses.c), and the function's
# address alone is a stub's on both (function_pointer_casts_far.c).
#   refused_far_code_offsets.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
mkdir -p "$2/refused_far_code_offsets" && cd "$2/refused_far_code_offsets" || exit 1
printf '#include <stdint.h>\nint f(void) { return 1; }\n%s\n%s\n' \
  'uintptr_t word = (uintptr_t)f + 1;' 'const char *byte = (const char *)f - 2;' > offsets.c
rm -f offsets.o
if "$tern" -mmcu=atmega2560 -c offsets.c -o offsets.o 2> offsets.err; then
  echo "FAILED: the sums compiled for atmega2560"; exit 1
fi
[ "$(grep -c "error: the address of 'f' plus a constant cannot be a static initialiser on a device with a 3-byte PC" offsets.err)" = 1 ] ||
  { echo "FAILED: message (once):"; cat offsets.err; exit 1; }
[ ! -e offsets.o ] || { echo "FAILED: object left behind"; exit 1; }
"$tern" -mmcu=atmega1284p -c offsets.c -o offsets.o || { echo "FAILED: refused for atmega1284p"; exit 1; }
sed 's/+ 1;/;/; s/ - 2;/;/' offsets.c > plain.c
"$tern" -mmcu=atmega2560 -c plain.c -o plain.o || { echo "FAILED: f alone refused"; exit 1; }
echo "passed: refused_far_code_offsets"
