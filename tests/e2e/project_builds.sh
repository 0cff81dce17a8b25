#!/bin/bash
# End-to-end tests of what the builds of AVR projects rely on: dependency files that make reads,
# the C library's headers as projects use them, the float names LLVM calls, the assembler
# options of common makefiles, and program-memory data as projects declare it.
#   project_builds.sh TEST SOURCE_DIR WORK_DIR    run one test against WORK_DIR/install
set -uo pipefail

what=$1
src=$2
work=$3
tern=$work/install/bin/avr-tern
fixtures=$src/tests/e2e/fixtures
common=$src/examples/common

# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"

[ -x "$tern" ] || fail "no installed driver at $tern"
scratch=$work/$what
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1

console_flags=(-I"$common" -Wl,--section-start=.mmcu=0x910000)



quiet() {  # quiet WHAT COMMAND...: the command must succeed without printing diagnostics
  local what=$1
  shift
  "$@" > quiet.out 2>&1 || { cat quiet.out; fail "$what"; }
  [ ! -s quiet.out ] || { cat quiet.out; fail "$what printed diagnostics"; }
}

# The first rule of a dependency file (or of standard input) on one line, blanks squeezed.
first_rule() {
  sed -e ':a' -e '/\\$/{N;s/\\\n//;ba}' "${1:--}" | head -n 1 | tr -s ' \t' ' '
}

case "$what" in
  deps-make)
    # A makefile with -MMD -MP rebuilds what a changed header affects, and survives a header
    # that is gone.
    # Files get explicit old times: a file written now may get the time of one written a
    # moment ago.
    cp -r "$fixtures/deps/." "$common/console.h" .
    echo '#define GREETING "one"' > greeting.h
    echo '/* nothing yet */' > extra.h
    mk=(make CC="$tern")
    "${mk[@]}" > make.log 2>&1 || { cat make.log; fail "first make"; }
    [ "$(first_rule obj/main.d)" = "obj/main.o: main.c console.h greeting.h extra.h" ] ||
      { cat obj/main.d; fail "obj/main.d"; }
    grep -qx 'greeting.h:' obj/main.d || { cat obj/main.d; fail "-MP wrote no phony target"; }
    expect "$(simulate atmega328p 16000000 deps.elf)" "O:deps: one world"
    touch -d '2001-01-01' ./*.c ./*.h
    touch -d '2001-01-02' obj/*.o obj/*.d deps.elf
    "${mk[@]}" -q || fail "make finds work to do in an up-to-date tree"
    echo '#define GREETING "two"' > greeting.h
    "${mk[@]}" > make.log 2>&1 || { cat make.log; fail "make after the header changed"; }
    grep -q -- '-o obj/main\.o main\.c' make.log || { cat make.log; fail "main.o not rebuilt"; }
    ! grep -q -- '-o obj/word\.o' make.log || { cat make.log; fail "word.o rebuilt for nothing"; }
    expect "$(simulate atmega328p 16000000 deps.elf)" "O:deps: two world"
    sed -i '/extra\.h/d' main.c
    rm extra.h
    "${mk[@]}" > make.log 2>&1 || { cat make.log; fail "make after a header went away"; }
    expect "$(simulate atmega328p 16000000 deps.elf)" "O:deps: two world"
    ;;
  deps-options)
    # Where each dependency option puts its rules, and the target they name.
    printf '#include <avr/io.h>\n#include "conf.h"\nint x;\n' > d.c
    echo '#define N 1' > conf.h
    mkdir sub
    # options (shell words) | file the rules are in ("-": standard output) | its first rule
    cases=(
      "-MMD -c d.c|d.d|d.o: d.c conf.h"
      "-MMD -c d.c -o sub/x.o|sub/x.d|sub/x.o: d.c conf.h"
      "-MMD -MF other.d -c d.c -o sub/x.o|other.d|sub/x.o: d.c conf.h"
      "-MMD -MT custom -c d.c|d.d|custom: d.c conf.h"
      "-MMD -MT custom -c d.c -o sub/x.o|sub/x.d|custom sub/x.o: d.c conf.h"
      "-MMD -MT '\$(OBJ)/d.o' -c d.c|d.d|\$(OBJ)/d.o: d.c conf.h"
      "-MMD -MQ '\$(OBJ)/d.o' -c d.c|d.d|\$\$(OBJ)/d.o: d.c conf.h"
      "-MMD -MQ 'q 1' -MT t -c d.c|d.d|q\\ 1 t: d.c conf.h"
      "-MM d.c|-|d.o: d.c conf.h"
      "-MM -MT t d.c|-|t: d.c conf.h"
      "-MM d.c -o rules.d|rules.d|d.o: d.c conf.h"
      "-MM -MG -include gone.h d.c|-|d.o: d.c gone.h conf.h"
    )
    for c in "${cases[@]}"; do
      IFS='|' read -r opts file rule <<< "$c"
      rm -f ./*.d sub/*.d
      eval "words=($opts)"
      "$tern" -mmcu=atmega328p "${words[@]}" > stdout.txt 2> stderr.txt ||
        { cat stderr.txt; fail "avr-tern $opts"; }
      [ ! -s stderr.txt ] || { cat stderr.txt; fail "avr-tern $opts printed diagnostics"; }
      [ "$file" = - ] && file=stdout.txt
      [ -f "$file" ] || fail "avr-tern $opts wrote no $file"
      got=$(first_rule "$file")
      [ "$got" = "$rule" ] || { cat "$file"; fail "avr-tern $opts: rule '$got', not '$rule'"; }
    done
    # -MD and -M name the system headers too, -MMD and -MM do not.
    "$tern" -mmcu=atmega328p -MD -c d.c -o sub/y.o || fail "-MD"
    grep -q 'avr/io\.h' sub/y.d || { cat sub/y.d; fail "-MD left out the system headers"; }
    rules=$("$tern" -mmcu=atmega328p -M d.c) || fail "-M"
    grep -q 'avr/io\.h' <<< "$rules" || fail "-M left out the system headers"
    ! grep -q 'avr/io\.h' d.d || fail "-MMD named system headers"
    # An object whose name make must see quoted: "$", a blank and "#".
    "$tern" -mmcu=atmega328p -MMD -c d.c -o 'sub/o$ #.o' || fail "-MMD -o 'sub/o\$ #.o'"
    [ "$(first_rule 'sub/o$ #.d')" = 'sub/o$$\ \#.o: d.c conf.h' ] ||
      { cat 'sub/o$ #.d'; fail "quoted target"; }
    cp 'sub/o$ #.d' rules.mk
    printf 'include rules.mk\n%%.o:\n\t@echo "rebuilt $@"\n' > Makefile
    touch -d '2001-01-01' d.c conf.h
    touch -d '2001-01-02' 'sub/o$ #.o'
    [ "$(make -s)" = "" ] || fail "make does not read the quoted target as the object"
    touch conf.h
    [ "$(make -s)" = 'rebuilt sub/o$ #.o' ] || fail "make does not see the header of the object"
    ;;
  c-library-headers)
    # The watchdog, clock prescaler, EEPROM and delay headers, run on a device of each kind:
    # watchdog register memory-mapped (atmega328p, atmega2560) or in I/O space (attiny85).
    for device in atmega328p attiny85 atmega2560; do
      for level in -O0 -Os -O2; do
        # At -O0 the delay header warns that its delays are not exact.
        [ "$level" = -O0 ] && quiet_flags=(-w) || quiet_flags=()
        quiet "avr-tern -mmcu=$device $level watchdog.c" "$tern" -mmcu="$device" "$level" \
          "${quiet_flags[@]}" "${console_flags[@]}" -o wd.elf "$fixtures/headers/watchdog.c"
        out=$(simulate "$device" 8000000 wd.elf)
        expect "$out" "O:headers: CLKPR 01" "O:headers: watchdog armed" \
          "O:headers: reset by the watchdog, eeprom a5"
      done
    done
    # The watchdog and sleep functions compile on devices with every placement of the watchdog
    # and configuration-change registers.
    printf '%s\n' '#include <avr/wdt.h>' '#include <avr/sleep.h>' \
      'void f(void) { wdt_enable(WDTO_1S); wdt_reset(); wdt_disable(); sleep_mode(); }' > w.c
    for device in atmega8 atmega88 atmega32u4 atmega1284p attiny84 attiny441 attiny841 \
                  at90pwm161 ata5272; do
      quiet "wdt.h for $device" "$tern" -mmcu="$device" -Os -c w.c
    done
    ;;
  float-names)
    # The math functions give the right results through the float names LLVM calls.
    for build in atmega328p:-O0 atmega328p:-Os atmega328p:-O2 attiny85:-O0 attiny85:-Os \
                 atmega2560:-Os atmega2560:-O2; do
      device=${build%%:*}
      level=${build#*:}
      quiet "avr-tern -mmcu=$device $level float_names.c" "$tern" -mmcu="$device" "$level" \
        "${console_flags[@]}" -o float.elf "$fixtures/float/float_names.c"
      # The calls went through the float names (the optimiser makes pow(2.0, x) exp2f(x)).
      names=(floorf lroundf lrintf fmodf)
      [ "$level" = -O0 ] || names+=(exp2f)
      symbols=$(avr-nm float.elf)
      for name in "${names[@]}"; do
        grep -q " T $name\$" <<< "$symbols" || fail "$device $level: $name not called"
      done
      out=$(simulate "$device" 8000000 float.elf)
      expect "$out" "O:float: 38 checks, 0 failures"
    done
    # Every float name the C library's math.h makes a macro for a function of the library is a
    # function of libtern, in every library variant.
    math_h=$work/install/avr/include/math.h
    for device in atmega328p attiny85 atmega2560 atmega8 at90s8515 atmega103 at90usb162; do
      libs=("$("$tern" -mmcu="$device" -print-file-name=libc.a)"
            "$("$tern" -mmcu="$device" -print-file-name=libm.a)")
      functions=$(avr-nm -g --defined-only "${libs[@]}" 2> /dev/null | awk '$2 == "T" {print $3}')
      : > names.c
      while read -r float plain; do
        [ "$float" = "${plain}f" ] && grep -qxF "$plain" <<< "$functions" || continue
        echo "extern char $float[]; void* use_$float = $float;" >> names.c
      done < <(grep -oE '^#define[[:space:]]+[a-z0-9_]+f[[:space:]]+[a-z0-9_]+' "$math_h" |
               awk '{print $2, $3}')
      [ "$(wc -l < names.c)" -ge 30 ] || { cat names.c; fail "too few float names found"; }
      echo 'int main(void) { return 0; }' >> names.c
      quiet "float names for $device" "$tern" -mmcu="$device" -Os -fno-builtin -o names.elf names.c
    done
    ;;
  as-listing-options)
    # The assembler options of the common makefile template: a listing per file, with code
    # bytes beside the lines, for C and for preprocessed assembler, with and without -g.
    examples=$src/examples
    for g in "" -g; do
      objects=()
      for source in main.c table.c checksum.S; do
        name=${source%.*}
        "$tern" -mmcu=atmega328p -Os $g -I"$common" -c \
          -Wa,-adhlns="$name.lst",-gstabs,--listing-cont-lines=100 \
          -o "$name.o" "$examples/multifile/$source" 2> build.err ||
          { cat build.err; fail "avr-tern $g -Wa,-adhlns... $source"; }
        # The one word: the stabs format is not written.
        grep -v "option '-gstabs' is ignored" build.err && fail "$source: other diagnostics"
        [ "$(grep -cE '^ +[0-9]+ [0-9a-f]{4} [0-9a-f]{2} ' "$name.lst")" -gt 3 ] ||
          { cat "$name.lst"; fail "$source: the listing shows no code ($g)"; }
        objects+=("$name.o")
      done
      quiet "link" "$tern" -mmcu=atmega328p "${console_flags[@]}" -o multi.elf "${objects[@]}"
      expect "$(simulate atmega328p 16000000 multi.elf)" "O:multifile: checksum 0a2c, squares 650"
    done
    grep -qE '^ +[0-9]+ [0-9a-f]{4} [0-9a-f ]+[[:space:]]+movw r26, r24' checksum.lst ||
      { cat checksum.lst; fail "the listing of checksum.S lacks its first instruction"; }
    ;;
  assembler-messages)
    # An error in the assembly the compiler proper wrote names the C source line it came from
    # (or the C file, without -g), shows the assembly line and says how to keep the assembly;
    # assembly the user has keeps its own name and line.
    printf '%s\n' 'void g(void) {' '  __asm__ volatile("nop");' '}' 'void h(void) {' \
      '  __asm__ volatile("ldi r16, 300");' '}' > imm.c
    range="out of range immediate 300 (expected an integer in the range -256 to 255)"
    keep="as: note: the assembly generated from imm.c was a temporary file; compile with -save-temps to keep it"
    for opts in "-g" "" "-pipe"; do
      where=imm.c
      [ "$opts" = -g ] && where=imm.c:5
      ! "$tern" -mmcu=atmega328p -Os $opts -c imm.c 2> err.txt || fail "imm.c assembled ($opts)"
      expect "$(cat err.txt)" \
        "$where: error: $range (in the assembly generated from imm.c for function 'h')" \
        "$keep"
      # The offending assembly line and its caret follow the message.
      [ "$(sed -n '2p' err.txt | tr -s ' \t' ' ')" = " ldi r16, 300" ] && [ "$(wc -l < err.txt)" = 4 ] ||
        { cat err.txt; fail "no assembly line after the message ($opts)"; }
    done
    ! "$tern" -mmcu=atmega328p -Os -save-temps -c imm.c 2> err.txt || fail "imm.c assembled"
    line=$(grep -n 'ldi.*300' imm.s | cut -d: -f1)
    expect "$(head -n 1 err.txt)" "imm.s:$line:2: error: $range"
    # An input that cannot be read (here a directory) is one error line and no object.
    mkdir -p unreadable.s
    ! "$tern" -mmcu=atmega328p -c unreadable.s -o unreadable.o 2> err.txt || fail "a directory assembled"
    [ "$(cat err.txt)" = "as: error: cannot read unreadable.s: Is a directory" ] ||
      { cat err.txt; fail "not the read error"; }
    [ ! -e unreadable.o ] || fail "an object was left behind"
    ;;
  register-variables)
    # A file-scope register variable is refused by name; a local one is compiled.
    printf '%s\n' 'register unsigned char counter asm("r2");' \
      'void tick(void) { counter++; }' > global.c
    printf '%s\n' 'int twice(int v) { register int x asm("r24") = v; return x + x; }' > local.c
    for level in -O0 -Os; do
      for device in atmega328p attiny85; do
        ! "$tern" -mmcu="$device" "$level" -c global.c 2> err.txt || fail "global.c compiled"
        grep -q "error: file-scope register variable 'counter' in r2 (global.c:1) is not supported: LLVM cannot keep a register" err.txt ||
          { cat err.txt; fail "no message naming the variable"; }
        [ ! -f global.o ] || fail "an object was left behind"
        quiet "local register variable" "$tern" -mmcu="$device" "$level" -c local.c
      done
    done
    ;;
  progmem)
    # The attribute in the places projects write it puts the data into flash's section, without
    # a word; on what cannot live in flash it says why. (prog_char is a typedef the C library
    # keeps, deprecated, for older code.)
    printf '%s\n' '#define __PROG_TYPES_COMPAT__' '#include <avr/pgmspace.h>' \
      'static const struct entry { unsigned char id; } PROGMEM table[] = { {1} };' \
      'const char s1[] PROGMEM = "a", s2[] PROGMEM = "b";' \
      'const char* const strs[] PROGMEM = {s1, s2};' \
      'const prog_char old[] = "c";' \
      'struct entry writable;' \
      'unsigned char first(void) { return pgm_read_byte(&table[0].id) + writable.id; }' > tables.c
    for level in -O0 -Os; do
      "$tern" -mmcu=atmega328p "$level" -Wall -Wextra -Wno-deprecated-declarations -c tables.c 2> err.txt || fail "tables.c"
      grep -q "tables.c:7:14: warning: variable 'writable' has a program-memory type but is not const; it is placed in RAM" err.txt ||
        { cat err.txt; fail "no warning for the variable left in RAM"; }
      [ "$(grep -c warning: err.txt)" = 1 ] || { cat err.txt; fail "other diagnostics"; }
      sections=$(avr-objdump -t tables.o | awk '$NF ~ /^(table|s1|s2|strs|old|writable)$/ {print $NF, $(NF-2)}' | sort)
      [ "$sections" = "$(printf '%s\n' 'old .progmem.data' 's1 .progmem.data' \
        's2 .progmem.data' 'strs .progmem.data' 'table .progmem.data' 'writable *COM*')" ] ||
        fail "sections at $level: $sections"
    done
    printf '%s\n' '#include <avr/pgmspace.h>' 'char table[] PROGMEM = "x";' > nonconst.c
    ! "$tern" -mmcu=atmega328p -c nonconst.c 2> err.txt || fail "nonconst.c compiled"
    grep -q "error: variable 'table' must be const to be placed in program memory" err.txt ||
      { cat err.txt; fail "no message naming the variable"; }
    printf '%s\n' '#include <avr/pgmspace.h>' \
      'char f(void) { const char local[] PROGMEM = "x"; return local[0]; }' > local.c
    "$tern" -mmcu=atmega328p -c local.c 2> err.txt || { cat err.txt; fail "local.c"; }
    grep -q "warning: '__progmem__' attribute ignored" err.txt || { cat err.txt; fail "no warning"; }
    ;;
  lto)
    # Link-time optimisation with every kind of input, and the same program without it.
    cp "$fixtures/lto/"*.c "$fixtures/lto/board.ld" "$common/console.h" .
    export TMPDIR=$scratch/tmp
    mkdir -p "$TMPDIR"
    c=("$tern" -mmcu=atmega328p -Os -I"$common")
    t=("${c[@]}" "${console_flags[@]}")
    quiet "IR-carrying objects" "${c[@]}" -flto -c main.c cb.c isr.c archived.c
    quiet "plain objects" "${c[@]}" -c plain.c outside.c
    avr-ar rc liblto.a archived.o
    avr-ar rc libplain.a outside.o
    want=("O:lto: plain 14" "O:lto: archived 9" "O:lto: callback 5" "O:lto: early 90"
      "O:lto: ticks 1" "O:lto: done")
    inputs=(main.o cb.o isr.o plain.o -L. -llto -lplain)
    for link in "-flto" "-flto -O1" ""; do
      # shellcheck disable=SC2086
      quiet "link '$link'" "${t[@]}" $link "${inputs[@]}" -o prog.elf
      expect "$(simulate atmega328p 16000000 prog.elf)" "${want[@]}"
      eeprom=$(avr-objdump -s -j .eeprom prog.elf | awk '/^ 810000/ { print $2 }')
      [ "$eeprom" = c53a ] || fail "link '$link': EEPROM contents '$eeprom'"
    done
    # A relocatable link keeps its objects' modules for the link that optimises them all.
    quiet "relocatable link" "${c[@]}" -flto -r -nostdlib cb.o isr.o -o part.o
    quiet "link of part.o" "${t[@]}" -flto main.o part.o plain.o -L. -llto -lplain -o part.elf
    expect "$(simulate atmega328p 16000000 part.elf)" "${want[@]}"
    ! avr-nm part.elf | grep -qw start_timer || fail "part.o: start_timer was not inlined"
    # Parts that only the link connects (--wrap, calls from assembly, a linker script's
    # alias), in IR and plain objects, with the script as an input and as -T.
    quiet "IR objects of linked.c" "${c[@]}" -flto -c linked.c sensor.c wrapper.c helper.c
    quiet "plain sensor.c" "${c[@]}" -c sensor.c -o sensor-plain.o
    avr-ld -mavr5 --verbose | sed -n '/^=====/,/^=====/{//!p}' > full.x
    cat board.ld >> full.x
    # link options | inputs
    rows=("-flto|linked.o sensor.o wrapper.o helper.o board.ld"
      "-flto -T full.x -Wl,-Map=linked.map|linked.o sensor-plain.o wrapper.o helper.o"
      "|linked.o sensor.o wrapper.o helper.o board.ld")
    for row in "${rows[@]}"; do
      # shellcheck disable=SC2086
      quiet "link '$row'" "${t[@]}" ${row%%|*} -Wl,--wrap=sensor_read ${row#*|} -o linked.elf
      expect "$(simulate atmega328p 16000000 linked.elf)" \
        "O:lto-linked: wrap 115 3 asm 77 34 board 1"
    done
    grep -q '^LOAD {-flto program}$' linked.map || fail "the map names no optimised program"
    ! grep -q gather2- linked.map || fail "the map names a temporary file"
    # Compiled and linked in one command; optimised as one program, the calls are gone.
    quiet "one command" "${t[@]}" -flto main.c cb.c isr.c plain.o liblto.a libplain.a -o one.elf
    expect "$(simulate atmega328p 16000000 one.elf)" "${want[@]}"
    avr-nm one.elf | grep -q ' T called_from_outside$' || fail "called_from_outside dropped"
    ! avr-nm one.elf | grep -qw start_timer || fail "start_timer was not inlined into main"
    # A module that cannot be read: one message naming the object, no image.
    printf 'not IR' > junk
    avr-objcopy --update-section .llvm.lto=junk cb.o bad.o
    cp prog.elf bad.elf  # an image of an earlier link, which must not survive a failing one
    ! "${t[@]}" -flto main.o bad.o isr.o plain.o -o bad.elf 2> err.txt || fail "bad.o linked"
    grep -q "^gather2: error: bad.o: cannot read the program's IR" err.txt ||
      { cat err.txt; fail "no message naming bad.o"; }
    [ "$(grep -c error: err.txt)" = 1 ] || { cat err.txt; fail "more than one message"; }
    [ ! -e bad.elf ] || fail "bad.elf left behind"
    # Two modules defining the same function are refused as a plain link refuses them.
    cp cb.o again.o
    ! "${t[@]}" -flto main.o cb.o again.o isr.o plain.o -o twice.elf 2> err.txt ||
      fail "a function defined twice linked"
    grep -q "again.o: multiple definition of 'called_from_outside'; first defined in cb.o" \
      err.txt || { cat err.txt; fail "no message for the second definition"; }
    # The linker's messages about the optimised program call it by a name, not by a
    # temporary file's.
    ! "${t[@]}" -flto main.o cb.o isr.o plain.o -o short.elf 2> err.txt || fail "short.elf linked"
    grep -qF "{-flto program}:(.text" err.txt && grep -q "undefined reference to .archived_add'" \
      err.txt || { cat err.txt; fail "no message about the missing function"; }
    ! grep -q -e gather2- -e ld-temp err.txt || { cat err.txt; fail "a temporary file named"; }
    [ -z "$(ls -A "$TMPDIR")" ] || { ls -la "$TMPDIR"; fail "temporary files left behind"; }
    ;;
  tiny-helpers)
    # The reduced core links every libtern helper it has, from the avrtiny variant: one program
    # on attiny40, two on attiny10 (1 KiB of flash). The arithmetic itself is run by
    # tiny-arith in run_e2e.sh.
    narrow="__mulqi3 __mulhi3 __mulsi3 __udivmodqi4 __divmodqi4 __udivmodhi4 __divmodhi4
      __udivmodsi4 __divmodsi4"
    wide="__muldi3 __udivdi3 __umoddi3 __divdi3 __moddi3 __ashldi3 __lshrdi3 __ashrdi3"
    start_up="__do_copy_data __do_clear_bss __do_global_ctors __do_global_dtors"
    for build in "attiny40:all:$narrow $wide" \
        "attiny10:-DHELPERS_BY_NAME -DHELPERS_NARROW_ONLY:$narrow" \
        "attiny10:-DHELPERS_BY_NAME -DHELPERS_WIDE_ONLY:$wide"; do
      IFS=: read -r device flags names <<< "$build"
      [ "$flags" = all ] && flags=
      # shellcheck disable=SC2086
      "$tern" -mmcu="$device" -Os $flags -Wl,-Map=h.map -o h.elf "$fixtures/tiny/helpers.c" \
        || fail "linking the helpers for $device $flags"
      avr-nm h.elf > h.symbols || fail "avr-nm h.elf"
      for name in $names $start_up; do
        grep -q " T $name\$" h.symbols || fail "$device $flags: $name not linked"
      done
      grep -q "avrtiny/libtern\.a(muldi3\.o)\|avrtiny/libtern\.a(mulqi3\.o)" h.map \
        || fail "$device: the helpers do not come from the avrtiny libtern"
    done
    ;;
  long-link)
    # A link whose words are more than the host passes to a program (the limit follows the
    # stack limit, set here): the driver is given them in a response file and hands them to
    # the linker in one.
    ulimit -s 8192 || fail "ulimit -s 8192"
    count=50000
    for i in $(seq -w $count); do
      echo "-Wl,--defsym=tern_long_link_symbol_$i=0x1234"
    done > defsyms.rsp
    [ "$(stat -c %s defsyms.rsp)" -gt $((2 << 20)) ] || fail "defsyms.rsp is too short"
    # The same for a link with -flto, whose link step gather2 hands them on to the linker.
    for lto in "" -flto; do
      # shellcheck disable=SC2086
      quiet "the long link $lto" "$tern" -mmcu=atmega328p -Os $lto -o hello.elf \
        "$src/examples/hello/hello.c" @defsyms.rsp
      expect "$(simulate atmega328p 16000000 hello.elf)" "hello, world.."
      avr-nm hello.elf > hello.symbols || fail "avr-nm hello.elf"
      [ "$(grep -c ' A tern_long_link_symbol_[0-9]*$' hello.symbols)" = $count ] ||
        fail "not every symbol reached the linker $lto"
      grep -q "^00001234 A tern_long_link_symbol_$count\$" hello.symbols ||
        fail "the last symbol $lto"
    done
    ;;
  link-messages)
    # The linker's messages name the function a reference is in as the source names it, never
    # a local alias of the compiler's ("main$local"): the objects have none.
    printf '%s\n' 'void missing(void);' 'int main(void) { missing(); return 0; }' > calls.c
    for level in -O0 -Os; do
      ! "$tern" -mmcu=atmega328p "$level" calls.c -o calls.elf 2> err.txt || fail "calls.c linked"
      grep -q "In function .main':" err.txt && ! grep -qF '$local' err.txt ||
        { cat err.txt; fail "$level: the message does not name main"; }
      "$tern" -mmcu=atmega328p "$level" -c calls.c -o calls.o || fail "calls.c $level"
      ! avr-nm calls.o | grep -F '$local' || fail "$level: local aliases in the object"
    done
    ;;
  *)
    fail "unknown test $what"
    ;;
esac
echo "PASSED: $what"
