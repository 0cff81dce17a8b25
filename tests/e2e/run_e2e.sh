#!/bin/bash
# End-to-end tests of the installed toolchain: every example is built with the installed
# avr-tern and run in the simulator, and the simulator's output is checked.
#   run_e2e.sh install BUILD_DIR WORK_DIR        install the build into WORK_DIR/install
#   run_e2e.sh TEST SOURCE_DIR WORK_DIR          run one test against WORK_DIR/install
# TEST: blink, hello, multifile, arith-DEVICE, tiny-arith, family-DEVICE, pipe-and-save-temps,
#       moved-installation, failed-outputs
set -uo pipefail

what=$1
src=$2
work=$3
install=$work/install

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

if [ "$what" = install ]; then
  rm -rf "$install"
  cmake --install "$src" --prefix "$install" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
  exit 0
fi

examples=$src/examples
tern=$install/bin/avr-tern
[ -x "$tern" ] || fail "no installed driver at $tern"
scratch=$work/$what
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1

# The console of the examples needs the simulator's description section out of the way of the
# program's own flash image.
console_flags=(-I"$examples/common" -Wl,--section-start=.mmcu=0x910000)

# simulate DEVICE FREQUENCY ELF: the simulator's output, ended by the program's exit.
simulate() {
  timeout 120 simavr -m "$1" -f "$2" "$3" 2>&1 | tr -d '\000' | sed 's/\x1b\[[0-9;]*m//g'
}

expect() {  # expect OUTPUT LINE...
  local out=$1
  shift
  for line in "$@"; do
    grep -qxF -- "$line" <<< "$out" || { echo "$out"; fail "expected the line: $line"; }
  done
}

build() {  # build ELF ARGS...: avr-tern ARGS -o ELF, which must succeed without warnings
  local elf=$1
  shift
  "$tern" "$@" -o "$elf" 2> build.err || { cat build.err; fail "avr-tern $* -o $elf"; }
  if [ -s build.err ]; then
    cat build.err
    fail "avr-tern $* printed diagnostics"
  fi
}

case "$what" in
  blink)
    build blink.elf -mmcu=atmega8 -Os "$examples/blink/blink.c"
    build blink-sim.elf -mmcu=atmega8 -Os -DBLINKS=2 "${console_flags[@]}" \
      "$examples/blink/blink.c"
    out=$(simulate atmega8 1000000 blink-sim.elf)
    expect "$out" "O:LED on" "O:LED off"
    [ "$(grep -c '^O:LED' <<< "$out")" = 4 ] || { echo "$out"; fail "four LED changes"; }
    ;;
  hello)
    build hello.elf -mmcu=atmega328p -Os "$examples/hello/hello.c"
    out=$(simulate atmega328p 16000000 hello.elf)
    expect "$out" "hello, world.." "40 + 2 = 42, 100000 / 7 = 14285.."
    ;;
  multifile)
    build multi.elf -mmcu=atmega328p -Os "${console_flags[@]}" "$examples/multifile/main.c" \
      "$examples/multifile/table.c" "$examples/multifile/checksum.S"
    out=$(simulate atmega328p 16000000 multi.elf)
    expect "$out" "O:multifile: checksum 0a2c, squares 650"
    ;;
  combine)
    # The C files compiled as one program, with and without kept intermediate files.
    sources=("$examples/multifile/main.c" "$examples/multifile/table.c"
             "$examples/multifile/checksum.S")
    build combined.elf -combine -mmcu=atmega328p -Os "${console_flags[@]}" "${sources[@]}"
    out=$(simulate atmega328p 16000000 combined.elf)
    expect "$out" "O:multifile: checksum 0a2c, squares 650"
    build combined-temps.elf -combine -save-temps -mmcu=atmega328p -Os "${console_flags[@]}" \
      "${sources[@]}"
    for f in main.i table.i; do
      [ -f "$f" ] || fail "-combine -save-temps kept no $f"
    done
    cmp combined.elf combined-temps.elf || fail "-save-temps changed the combined image"
    ;;
  arith-*)
    device=${what#arith-}
    build arith.elf -mmcu="$device" -Os -std=gnu99 "${console_flags[@]}" \
      "$examples/arith/arith.c" "$examples/arith/run_helper.S"
    out=$(simulate "$device" 8000000 arith.elf)
    grep -q '^O:arith: [0-9]* checks, 0 failures$' <<< "$out" || { echo "$out"; fail "arith"; }
    expect "$out" "O:arith: destructor ran"
    ;;
  tiny-arith)
    # The reduced core's helpers, which the simulator has no core for, run on atmega328p: each
    # is assembled from libtern's source as for the reduced core (no call, mul, movw or lpmx),
    # must be the code of the installed avrtiny library byte for byte, and is renamed
    # tiny<NAME> for the check program.
    lib=$install/lib/tern/avr/4.1.2/avrtiny/libtern.a
    libtern=$src/components/libtern
    mkdir -p library
    (cd library && avr-ar x "$lib") || fail "unpacking $lib"
    code() {  # code OBJECT: its .text and relocations
      avr-objcopy -O binary -j .text "$1" code.bin && cat code.bin
      avr-objdump -r "$1" | tail -n +3
    }
    objects=()
    for helper in mulqi3 mulhi3 mulsi3 udivmodqi4 divmodqi4 udivmodhi4 divmodhi4 udivmodsi4 \
        divmodsi4 avrtiny/muldi3 avrtiny/divdi3 ashldi3 lshrdi3 ashrdi3; do
      name=$(basename "$helper")
      "$tern" -mmcu=atmega328p -D__AVR_TINY__ -U__AVR_HAVE_JMP_CALL__ -U__AVR_HAVE_MUL__ \
        -U__AVR_HAVE_MOVW__ -U__AVR_HAVE_LPMX__ -c -o "$name.o" "$libtern/$helper.S" ||
        fail "assembling $helper"
      cmp -s <(code "$name.o") <(code "library/$name.o") ||
        fail "$helper assembled here is not the code of the avrtiny libtern"
      avr-objcopy --prefix-symbols=tiny "$name.o" "tiny-$name.o"
      objects+=("tiny-$name.o")
    done
    build tiny-arith.elf -mmcu=atmega328p -Os "${console_flags[@]}" \
      "$examples/tiny_arith/tiny_arith.c" "$examples/tiny_arith/run_tiny_helper.S" "${objects[@]}"
    out=$(simulate atmega328p 16000000 tiny-arith.elf)
    grep -q '^O:tiny-arith: [0-9]* checks, 0 failures$' <<< "$out" ||
      { echo "$out"; fail "tiny-arith"; }
    ;;
  family-*)
    # One device of a family: the start file, start-up code and helpers of its variant. On
    # devices with more than 64 KiB of flash the initial values of .data are put above it.
    device=${what#family-}
    flash=$(awk -v d="$device" '$1 == d { print $4 }' "$install/lib/tern/avr/4.1.2/device-table")
    [ -n "$flash" ] || fail "$device is not in the device table"
    fill=()
    [ "$flash" -le 65536 ] || fill=(-DFILL_BYTES=70000 "$src/tests/e2e/sweep/fill.S")
    build family.elf -mmcu="$device" -Os "${console_flags[@]}" "$src/tests/e2e/family.c" \
      "${fill[@]}"
    if [ "$flash" -gt 65536 ]; then
      load=$(avr-nm family.elf | awk '$3 == "__data_load_start" { print $1 }')
      [ $((16#$load)) -gt 65536 ] || fail "the initial values lie at 0x$load, below 64 KiB"
    fi
    out=$(simulate "$device" 8000000 family.elf)
    expect "$out" "O:family 10 22 568"  # the sum of the data, 1234 / 56, 1234 * 56 % 1000
    ;;
  pipe-and-save-temps)
    # The same images whether the steps are joined by files, by pipes, or keep their files.
    sources=("$examples/multifile/main.c" "$examples/multifile/table.c"
             "$examples/multifile/checksum.S")
    flags=(-mmcu=atmega328p -Os "${console_flags[@]}")
    build default.elf "${flags[@]}" "${sources[@]}"
    build pipe.elf -pipe "${flags[@]}" "${sources[@]}"
    build temps.elf -save-temps "${flags[@]}" "${sources[@]}"
    for f in main.i main.s main.o table.i table.s table.o checksum.s checksum.o; do
      [ -f "$f" ] || fail "-save-temps kept no $f"
    done
    cmp default.elf pipe.elf || fail "-pipe changed the image"
    cmp default.elf temps.elf || fail "-save-temps changed the image"
    build hello-default.elf -mmcu=atmega328p -Os "$examples/hello/hello.c"
    build hello-pipe.elf -pipe -mmcu=atmega328p -Os "$examples/hello/hello.c"
    build hello-temps.elf -save-temps -mmcu=atmega328p -Os "$examples/hello/hello.c"
    cmp hello-default.elf hello-pipe.elf || fail "-pipe changed the hello image"
    cmp hello-default.elf hello-temps.elf || fail "-save-temps changed the hello image"
    ;;
  moved-installation)
    # Move the whole installation and use it with no environment at all.
    cp -a "$install" moved-from
    mv moved-from moved-to
    env -i "$scratch/moved-to/bin/avr-tern" -mmcu=atmega328p -Os -o hello.elf \
      "$examples/hello/hello.c" 2> build.err || { cat build.err; fail "moved driver"; }
    [ ! -s build.err ] || { cat build.err; fail "moved driver printed diagnostics"; }
    out=$(simulate atmega328p 16000000 hello.elf)
    expect "$out" "hello, world.."
    # It must have used the moved tree, not the original one.
    env -i "$scratch/moved-to/bin/avr-tern" -mmcu=atmega328p -print-file-name=crtm328p.o \
      > printed || fail "-print-file-name"
    grep -q "^$scratch/moved-to/" printed || { cat printed; fail "start file not in moved tree"; }
    ;;
  failed-outputs)
    # A failed assembly leaves no object behind, and removes nothing that is not a regular
    # file: a device named by -o (a private null device, never the machine's) stays.
    printf '\tthis_is_no_instruction r99\n' > bad.s
    echo "an older object" > out.o
    "$tern" -mmcu=atmega328p -c -o out.o bad.s 2> build.err && fail "bad.s assembled"
    grep -q 'error' build.err || { cat build.err; fail "no error for bad.s"; }
    [ ! -e out.o ] || fail "the failed output out.o stays"
    if [ "$(id -u)" = 0 ]; then
      mknod null-device c 1 3 || fail "mknod"
      "$tern" -mmcu=atmega328p -c -o null-device bad.s 2> build.err && fail "bad.s assembled"
      [ -c null-device ] || fail "the device named by -o was removed"
    else
      echo "skipped the device node: making one needs the superuser"
    fi
    ;;
  *)
    fail "unknown test $what"
    ;;
esac
echo "PASSED: $what"
