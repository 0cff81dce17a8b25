#!/bin/bash
# What our fixes to clang's front end (components/frontend) accept and report: the warning for
# a pointer into flash made plain, which only -Waddr-space-convert turns on; the names of the
# flash address spaces in messages; a deleted global operator new; the math calls that stay
# calls where no constant is required.
#   front_end_messages.sh AVR_TERN WORK_DIR
set -uo pipefail
tern=$1
mkdir -p "$2/front_end_messages" && cd "$2/front_end_messages" || exit 1
failed=0

cat >flash.c <<'C'
static const __flash char msg[] = "hi";
void take(const char *);
void give(void) { take(msg); }
C
warning="flash.c:3:24: warning: conversion from 'const __flash char\[3\]' to 'const char \*' makes a plain pointer of a pointer into flash \[-Waddr-space-convert\]"
error="flash.c:3:24: error: conversion from 'const __flash char\[3\]' to 'const char \*' makes a plain pointer of a pointer into flash \[-Werror,-Waddr-space-convert\]"
# switches | status | the message (empty: none at all)
while IFS='|' read -r switches status message; do
  # shellcheck disable=SC2086
  "$tern" -mmcu=atmega328p -Wall -Wextra $switches -c flash.c -o flash.o 2>flash.err
  got=$?
  if [ "$got" != "$status" ] ||
    { [ -z "$message" ] && [ -s flash.err ]; } ||
    { [ -n "$message" ] && ! grep -q "^$message" flash.err; }; then
    echo "FAILED: flash.c with '$switches': status $got (expected $status):"
    cat flash.err
    failed=1
  fi
done <<TABLE
|0|
-Waddr-space-convert|0|$warning
-Waddr-space-convert -Wno-addr-space-convert|0|
-Waddr-space-convert -w|0|
-Werror|0|
-Werror -Waddr-space-convert|1|$error
-Werror=addr-space-convert|1|$error
-Werror -Waddr-space-convert -Wno-error=addr-space-convert|0|$warning
TABLE

# Messages name the flash address spaces as the program does, in C and C++.
expect_refused() {  # DEVICE FILE MESSAGE
  if "$tern" -mmcu="$1" -c "$2" -o /dev/null 2>"$2.err"; then
    echo "FAILED: $2 compiled"
    failed=1
  elif ! grep -q -- "$3" "$2.err" || grep -q "address_space" "$2.err"; then
    echo "FAILED: $2: message:"
    cat "$2.err"
    failed=1
  fi
}
printf 'static const __flash1 char msg[] = "hi";\nconst char *p(void) { return msg; }\n' >flash1.c
expect_refused atmega2560 flash1.c \
  "returning 'const __flash1 char \*' from a function with result type 'const char \*' changes address space"
printf 'static const __flash char msg[] = "hi";\nconst char *p() { return msg; }\n' >flash.cpp
expect_refused atmega328p flash.cpp \
  "cannot initialize return object of type 'const char \*' with an lvalue of type 'const __flash char\[3\]'"

# A program that must never use the heap deletes the global operator new; a use is refused.
cat >no_heap.cpp <<'C'
#include <stddef.h>
void *operator new(size_t) = delete;
void *operator new[](size_t) = delete;
void operator delete(void *) = delete;
inline void *operator new(size_t, void *p) noexcept { return p; }
struct S { int a = 5; };
alignas(S) static unsigned char place[sizeof(S)];
int main() { return (new (place) S)->a - 5; }
C
if ! "$tern" -mmcu=atmega328p -Os -Wall -Wextra -Werror no_heap.cpp -o no_heap.elf 2>no_heap.err; then
  echo "FAILED: no_heap.cpp:"
  cat no_heap.err
  failed=1
fi
printf '#include <stddef.h>\nvoid *operator new(size_t) = delete;\nint *f() { return new int; }\n' >heap_use.cpp
expect_refused atmega328p heap_use.cpp "heap_use.cpp:3:19: error: call to deleted function 'operator new'"
# Deleted after a use, the function was used as it was: still an error.
printf '#include <stddef.h>\nint *f() { return new int; }\nvoid *operator new(size_t) = delete;\n' >late.cpp
expect_refused atmega328p late.cpp "late.cpp:3:30: error: deleted definition must be first declaration"

# Where no constant is required a math call stays a call (at -O0, where LLVM folds none of
# these); a domain error is no constant.
printf '#include <math.h>\ndouble f(void) { return sqrt(2.0) + pow(2.0, 0.5) + exp(1.0); }\n' >call.c
"$tern" -mmcu=atmega328p -O0 -S -o call.s call.c
if [ "$(grep -c -P '^\tcall\t(sqrt|pow|exp)' call.s)" != 3 ]; then
  echo "FAILED: the calls in a function were folded:"
  cat call.s
  failed=1
fi
printf '#include <math.h>\nconst double nan_value = sqrt(-1.0);\n' >domain.c
expect_refused atmega328p domain.c "domain.c:2:26: error: initializer element is not a compile-time constant"

[ $failed = 0 ] && echo "passed: front_end_messages"
exit $failed
