#!/bin/bash
# Debug information as the debugger reads it: a firmware built with -g runs under `simavr -g`
# and avr-gdb drives it in batch mode: line and function breakpoints, next, step, finish, a
# backtrace, locals, arguments in registers and on the stack, a global in RAM, a PROGMEM
# string, struct members and an EEPROM address, each value checked. The binary tools must read
# the same information without a warning, and a linker error must name the source line.
#   debugger_session.sh AVR_TERN WORK_DIR OBJDUMP READELF GDB
set -uo pipefail
tern=$1 objdump=$3 readelf=$4 gdb=$5
mkdir -p "$2/debugger_session" && cd "$2/debugger_session" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cat >session.c <<'C'
#include <avr/eeprom.h>
#include <avr/pgmspace.h>

struct reading {
  int channel;
  long value;
};

const char banner[] PROGMEM = "flash text";
unsigned char limit EEMEM = 200;
volatile int ticks = 7;
struct reading last = {3, 100000L};

__attribute__((noinline)) long scale(long a, long b, long c, long d, long e) {
  long sum = a + b + c + d + e;
  ticks += (int)sum;
  return sum * 2;
}

int main(void) {
  int local = ticks + 33;
  long total = scale(local, 1, 2, 3, 4);
  last.value = total;
  for (;;) {
  }
}
C

# The simulator's debugger port is always 1234: each session runs in a network namespace of
# its own (only its loopback exists), so that concurrent tests cannot meet; where namespaces
# are not allowed, sessions take turns on the host's port.
isolated=(unshare -rn sh -c 'ip link set lo up && exec "$@"' session)
if ! "${isolated[@]}" true 2>/dev/null; then
  isolated=(flock "${TMPDIR:-/tmp}/tern-simavr-gdb.lock")
fi

# run_session DEVICE ELF SCRIPT OUTPUT: the simulator waits for the debugger, which retries
# its connection until the simulator listens; both are bounded in time.
run_session() {
  "${isolated[@]}" bash -c '
    timeout 60 simavr -m "$1" -g "$2" 2>/dev/null &
    sim=$!
    timeout 60 "$4" -batch -nx -x "$3" "$2" 2>&1
    kill $sim 2>/dev/null
    wait $sim 2>/dev/null
    exit 0' session "$1" "$2" "$3" "$gdb" >"$4"
}

# expect OUTPUT WHAT LINE...: each line must appear in the debugger's output.
expect() {
  local out=$1 what=$2
  shift 2
  for line in "$@"; do
    grep -qF -- "$line" "$out" || fail "$what: no line '$line' in the debugger's output"
  done
}

cat >stepping.gdb <<'G'
set pagination off
set confirm off
target remote 127.0.0.1:1234
break session.c:21
continue
next
print local
step
bt
print e
print a
print ticks
print banner
print last.channel
print last.value
info address limit
finish
kill
G

cat >in_function.gdb <<'G'
set pagination off
set confirm off
target remote 127.0.0.1:1234
break session.c:15
continue
bt
print a
print e
next
print sum
print ticks
print banner
print last.channel
finish
kill
G

scale_frame="scale (a=40, b=1, c=2, d=3, e=4) at session.c:15"
for device in atmega328p atmega2560; do
  for level in -O0 -Og -Os; do
    what="$device $level"
    elf=session-$device$level.elf
    if ! "$tern" -mmcu=$device -g $level session.c -o $elf; then
      fail "$what: the build failed"
      continue
    fi
    bad=$("$readelf" --debug-dump=info,line,aranges $elf 2>&1 >/dev/null)
    [ -z "$bad" ] || fail "$what: readelf complains: $(echo "$bad" | head -3)"
    listing=$("$objdump" -S $elf 2>&1)
    if grep -qi 'dwarf error' <<<"$listing"; then
      fail "$what: objdump -S: $(grep -i -m1 'dwarf error' <<<"$listing")"
    fi
    grep -qF '  long sum = a + b + c + d + e;' <<<"$listing" ||
      fail "$what: objdump -S shows no source line"

    # Everything at -O0; optimised code keeps the function's frame, arguments and lines.
    if [ $level = -O0 ]; then
      run_session $device $elf stepping.gdb stepping-$device$level.out
      expect stepping-$device$level.out "$what" \
        "Breakpoint 1, main () at session.c:21" \
        "22	  long total = scale(local, 1, 2, 3, 4);" "\$1 = 40" "$scale_frame" \
        "#0  $scale_frame" "in main () at session.c:22" "\$2 = 4" "\$3 = 40" "\$4 = 7" \
        "\$5 = \"flash text\"" "\$6 = 3" "\$7 = 100000" \
        "Symbol \"limit\" is static storage at address 0x810000." \
        "Value returned is \$8 = 100"
    fi
    run_session $device $elf in_function.gdb in_function-$device$level.out
    expect in_function-$device$level.out "$what" \
      "Breakpoint 1, $scale_frame" "#0  $scale_frame" "in main () at session.c:22" \
      "\$1 = 40" "\$2 = 4" "16	  ticks += (int)sum;" "\$3 = 50" "\$4 = 7" \
      "\$5 = \"flash text\"" "\$6 = 3" "Value returned is \$7 = 100"
  done
done

# The listing Makefiles ask for shows each C line before the code it produced.
if "$tern" -mmcu=atmega328p -g -Os -c session.c -o listed.o -Wa,-adhlns=session.lst; then
  grep -q '^  15:session.c \*\*\*\*   long sum = a + b + c + d + e;$' session.lst ||
    fail "the listing shows no C source: $(head -5 session.lst)"
  grep -q '[[:space:]]\.loc[[:space:]]' session.lst && fail "the listing keeps .loc lines despite 'd'"
else
  fail "the build with a listing failed"
fi

# A linker error names the source file and line of the reference, and no "Dwarf Error".
printf 'extern int missing(int);\nint main(void) {\n  return missing(3);\n}\n' >undefined.c
"$tern" -mmcu=atmega328p -g -Os undefined.c -o undefined.elf >link.out 2>&1 &&
  fail "the link of an undefined reference succeeded"
grep -q "undefined.c:3: undefined reference to .missing'" link.out ||
  fail "the linker names no source line: $(head -3 link.out)"
grep -qi 'dwarf error' link.out && fail "the linker reports: $(grep -i -m1 'dwarf error' link.out)"

[ $failures -eq 0 ] && echo "debugger sessions passed"
exit $((failures > 0))
