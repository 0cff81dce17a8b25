#!/bin/bash
# C++ with the installed toolchain: the example board program, the run-time pieces of libtern,
# and how C++ inputs and languages reach front1plus, each built and run in the simulator.
#   cxx_builds.sh TEST SOURCE_DIR WORK_DIR
#   TEST: example, runtime, structor-order, constructor-aliases, inline-members, language,
#         no-cxx-specs, build-system-options
set -uo pipefail

what=$1
src=$2
work=$3
install=$work/install
tern=$install/bin/avr-tern
fixtures=$src/tests/e2e/fixtures/cxx
# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"
[ -x "$tern" ] || fail "no installed driver at $tern"
scratch=$work/cxx-$what
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1

device=atmega328p
flags=(-mmcu=$device -I"$src/examples/common" -Wl,--section-start=.mmcu=0x910000)

build() {  # build ELF ARGS...: must succeed without diagnostics
  local elf=$1
  shift
  "$tern" "${flags[@]}" "$@" -o "$elf" 2> build.err || { cat build.err; fail "avr-tern $*"; }
  [ ! -s build.err ] || { cat build.err; fail "avr-tern $* printed diagnostics"; }
}

# run ELF: the program's console lines, without the simulator's own.
run() { simulate $device 16000000 "$1" | sed -n 's/^O://p'; }

same() {  # same WHAT EXPECTED GOT
  [ "$2" = "$3" ] || { printf 'expected:\n%s\ngot:\n%s\n' "$2" "$3"; fail "$1"; }
}

case "$what" in
  example)
    expected="board: up
port pin: on
counter: on
changes: 3
PB5 high
buffer full
largest: 300
checksum: 13147
ticks: 3, events: 103
board: done"
    for level in -Os -O0; do
      build board$level.elf $level -Wall -Wextra "$src/examples/cxx/board.cc" \
        "$src/examples/cxx/checksum.c"
      same "example at $level" "$expected" "$(run board$level.elf)"
    done
    # The same program in C, kept for comparing sizes, prints the same.
    build plain.elf -Os -Wall -Wextra "$src/examples/cxx/board_plain.c" \
      "$src/examples/cxx/checksum.c"
    same "the example in C" "$expected" "$(run plain.elf)"
    ;;
  runtime)
    # Each program at both levels; the lines after the one that ends it must not appear.
    check() {  # check PROGRAM EXPECTED [FLAGS...]
      local program=$1 expected=$2
      shift 2
      for level in -Os -O0; do
        build "$program$level.elf" $level "$@" "$fixtures/$program.cc"
        same "$program at $level" "$expected" "$(run "$program$level.elf")"
      done
    }
    check out_of_memory "nothrow: null
nothrow small: an object
operator new: out of memory"
    check pure_virtual "making
pure virtual function called"
    check static_destructors "make global 1
make global 2
make local static
main
end local static
atexit function
end global 2
end global 1"
    check guarded_statics "values 11 12, made 1
recursive
static object needed during its own initialisation" -fthreadsafe-statics
    check aligned_new "misaligned 0, sum 3, reused yes"
    # Without -fthreadsafe-statics no guard function is called at all.
    "$tern" "${flags[@]}" -Os -c -o unguarded.o "$fixtures/guarded_statics.cc" ||
      fail "unguarded build"
    ! avr-nm unguarded.o | grep -q __cxa_guard || fail "guards called without -fthreadsafe-statics"
    ;;
  structor-order)
    # Constructors run object by object in command-line order, and within an object by priority
    # (lowest number first), then as written; at exit the static objects' destructors (atexit)
    # run in the reverse order of construction, then the destructor functions in the reverse of
    # the constructors' order. On a core without jmp/call and on one with a 3-byte PC too.
    order=$fixtures/order
    at_exit="main
end last a
end first b
end first a
end shared
end first 200
dtor middle 2
dtor middle 1"
    expected="make first 200
ctor first 300
make shared
make first a
make first b
ctor middle 101
ctor middle 1
ctor middle 2
ctor last 101
make last a
$at_exit
dtor middle 101
dtor first
dtor first 300"
    expected_lto="ctor middle 101
ctor last 101
make first 200
ctor first 300
make shared
make first a
make first b
ctor middle 1
ctor middle 2
make last a
$at_exit
dtor first
dtor first 300
dtor middle 101"
    for device in atmega328p attiny85 atmega2560; do
      flags=(-mmcu=$device -I"$src/examples/common" -Wl,--section-start=.mmcu=0x910000)
      # With -flto the objects are one program, whose priorities order it as a whole; the
      # rest keeps command-line order.
      for level in -Os -O0 "-Os -flto"; do
        elf=order-$device${level// /}.elf
        want=$expected
        [ "$level" != "-Os -flto" ] || want=$expected_lto
        # shellcheck disable=SC2086
        build "$elf" $level -Wall -Wextra "$order/first.cc" "$order/middle.c" "$order/last.cc"
        same "the order on $device at $level" "$want" "$(run "$elf")"
      done
    done
    ;;
  constructor-aliases)
    # Each constructor and destructor has one body: the complete-object name (C1, D1) is an
    # alias of the base-object one (C2, D2), at the same address, and the program behaves.
    expected="open adc 3
open local 7
open made 9
close made after 1 reads
sum 522
close local after 1 reads
close adc after 2 reads"
    for level in -Os -O0; do
      build aliases$level.elf $level -Wall -Wextra "$fixtures/constructor_aliases.cc"
      same "constructor aliases at $level" "$expected" "$(run aliases$level.elf)"
      "$tern" -mmcu=$device -I"$src/examples/common" $level -c -o aliases$level.o \
        "$fixtures/constructor_aliases.cc" ||
        fail "compiling constructor_aliases.cc"
      for structor in C D; do
        symbols=$(avr-nm aliases$level.o | grep "_ZN7Channel${structor}[12]E[a-zA-Z]*$")
        [ "$(wc -l <<< "$symbols")" = 2 ] || { echo "$symbols"; fail "two $structor names"; }
        [ "$(awk '{ print $1 }' <<< "$symbols" | sort -u | wc -l)" = 1 ] ||
          { echo "$symbols"; fail "the ${structor}1 and ${structor}2 names at two addresses"; }
      done
    done
    ;;
  inline-members)
    for level in -Os -O2; do
      build members$level.elf $level -fno-inline-small-functions "$fixtures/inline_members.cc"
      same "inline members at $level" "total 21" "$(run members$level.elf)"
      "$tern" -mmcu=$device -I"$src/examples/common" $level -fno-inline-small-functions -c \
        -o members$level.o "$fixtures/inline_members.cc" || fail "compiling inline_members.cc"
      symbols=$(avr-nm members$level.o)
      ! grep -q _ZN7Counter <<< "$symbols" || { echo "$symbols"; fail "Counter's members called"; }
      grep -q ' T _Z10next_inputh$' <<< "$symbols" || { echo "$symbols"; fail "next_input inlined"; }
      avr-objdump -d members$level.o | grep -qP '\tcall\t|\trcall\t' ||
        fail "next_input not called at $level"
    done
    ;;
  language)
    # A ".c" file is C++ with "-x c++" (and stays C without: there it is not valid).
    build as-cxx.elf -Os -x c++ "$fixtures/language.c"
    same "-x c++ on a .c file" "c++ 2017" "$(run as-cxx.elf)"
    build as-cxx20.elf -Os -std=c++20 -x c++ "$fixtures/language.c"
    same "-std=c++20" "c++ 2020" "$(run as-cxx20.elf)"
    ! "$tern" "${flags[@]}" -Os -o as-c.elf "$fixtures/language.c" 2>/dev/null ||
      fail "the C++ file compiled as C"
    # Every C++ suffix reaches front1plus; kept temporaries go through a .ii file.
    for suffix in cc cp cxx cpp c++ C CPP; do
      cp "$fixtures/language.c" "prog.$suffix"
      build "prog-$suffix.elf" -Os "prog.$suffix"
      same ".$suffix" "c++ 2017" "$(run "prog-$suffix.elf")"
    done
    build temps.elf -Os -save-temps prog.cc
    [ -s prog.ii ] || fail "-save-temps kept no prog.ii"
    build from-ii.elf -Os prog.ii
    same ".ii" "c++ 2017" "$(run from-ii.elf)"
    "$tern" -mmcu=$device -E -x c++ - <<< "__cplusplus" | grep -qx "201703L" ||
      fail "-E -x c++"
    # Exceptions are refused, with the reason.
    ! "$tern" -mmcu=$device -fexceptions -c prog.cc 2> exceptions.err || fail "-fexceptions built"
    grep -q "'-fexceptions' is not supported: there is no unwinder" exceptions.err ||
      { cat exceptions.err; fail "-fexceptions message"; }
    ;;
  build-system-options)
    # What the usual build systems pass for C++: -fpermissive (every Arduino build) is taken
    # without a word, and a loop that never ends stays unless -ffinite-loops asks otherwise.
    for level in -Os -O2 -O0; do
      for choice in "" -fno-finite-loops "-ffinite-loops -fno-finite-loops"; do
        # shellcheck disable=SC2086
        build "loop$level${choice// /}.elf" $level -fpermissive $choice "$fixtures/endless_loop.cc"
        same "the endless loop at $level $choice" "halted in the loop at 7e" \
          "$(run "loop$level${choice// /}.elf")"
      done
    done
    build loop-finite.elf -Os -ffinite-loops "$fixtures/endless_loop.cc"
    same "-ffinite-loops" "the loop is gone: c8" "$(run loop-finite.elf)"
    ;;
  no-cxx-specs)
    # An installation without its specs file has the built-in table only, and its messages.
    mkdir -p bare/bin bare/lib/tern/avr
    cp "$tern" bare/bin/
    ln -s "$install/libexec" "$install/avr" bare/
    ln -s "$install/lib/tern/avr/4.1.2" bare/lib/tern/avr/
    cp "$fixtures/language.c" prog.cc
    ! bare/bin/avr-tern -mmcu=$device -c prog.cc 2> cc.err || fail "prog.cc compiled"
    same "a .cc input" "avr-tern: prog.cc: C++ compiler not installed on this system" "$(cat cc.err)"
    # An unknown language is no failure: the input is left for the linker, which -c skips.
    bare/bin/avr-tern -mmcu=$device -c -x c++ prog.cc 2> x.err
    [ ! -e prog.o ] || fail "-x c++ compiled"
    grep -qx "avr-tern: language c++ not recognized" x.err || { cat x.err; fail "-x c++ message"; }
    ;;
  *)
    fail "unknown test $what"
    ;;
esac
exit 0
