#!/bin/bash
# End-to-end tests of the installed toolchain: every example is built with the installed
# avr-tern and run in the simulator, and the simulator's output is checked.
#   run_e2e.sh install BUILD_DIR WORK_DIR        install the build into WORK_DIR/install
#   run_e2e.sh TEST SOURCE_DIR WORK_DIR          run one test against WORK_DIR/install
# TEST: blink, hello, multifile, arith-DEVICE, tiny-arith, family-DEVICE, pipe-and-save-temps,
#       moved-installation, failed-outputs, host-write-errors, private-temporaries,
#       concurrent-builds, interrupted-builds, c-library-on-link-line, exhausted-resources,
#       missing-tmpdir
set -uo pipefail

what=$1
src=$2
work=$3
install=$work/install

# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"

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
  c-library-on-link-line)
    # Makefile systems add -lc -lm to every link: the program is the same with them, in any
    # order and before or after the sources, and libtern's exit still runs what atexit
    # registered before it halts.
    cat > atexit.c <<'EOF2'
#include <math.h>
#include <stdlib.h>
#include "console.h"
CONSOLE_ANNOUNCE();
volatile float x = 2.25f;
static void at_end(void) { console_puts("atexit ran\n"); }
int main(void) {
  atexit(at_end);
  console_puts(sqrtf(x) == 1.5f ? "sqrt 1.5\n" : "sqrt wrong\n");
  return 0;
}
EOF2
    for device in atmega328p atmega2560 attiny85; do
      for libs in "" "-lc" "-lm" "-lc -lm" "-lm -lc" "-lc -lm -lc" "-lc atexit.c -lm"; do
        elf=$device${libs// /}.elf
        # shellcheck disable=SC2086
        case "$libs" in
          *atexit.c*) build "$elf" -mmcu=$device -Os "${console_flags[@]}" $libs ;;
          *) build "$elf" -mmcu=$device -Os "${console_flags[@]}" atexit.c $libs ;;
        esac
        out=$(simulate $device 16000000 "$elf")
        expect "$out" "O:sqrt 1.5" "O:atexit ran"
      done
    done
    ;;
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
    code() {  # code OBJECT: its .text and relocations (two run at once: a file each)
      avr-objcopy -O binary -j .text "$1" "$1.bin" && cat "$1.bin"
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
      # Failing in the assembler, and in the compiler proper (for a device whose assembly
      # front1 writes itself, and one where LLVM writes it), with and without assembling.
      printf 'int f(void) { return 1 }\n' > bad.c
      printf '#include "no-such-header.h"\n' > bad-include.c
      mknod null-device c 1 3 || fail "mknod"
      for args in "-c bad.s" "-c bad.c" "-S bad.c" "-S -mmcu=attiny13 bad.c" "-E bad-include.c"; do
        # shellcheck disable=SC2086
        "$tern" -mmcu=atmega328p $args -o null-device 2> build.err
        [ $? = 1 ] || { cat build.err; fail "$args -o null-device did not fail"; }
        [ -c null-device ] || fail "$args: the device named by -o was removed"
      done
    else
      echo "skipped the device node: making one needs the superuser"
    fi
    ;;
  host-write-errors)
    # A component that cannot write its output says so in one line, removes what it wrote,
    # and fails: the assembler, LLVM writing assembly, and front1 writing mended assembly.
    printf 'int f(int x) { return 3 * x + 1; }\nchar buffer[64];\n' > k.c
    expect_write_error() {  # expect_write_error "PROGRAM: error: cannot write 'FILE'" ARGS...
      local line="$1: No space left on device"
      shift
      "$tern" "$@" 2> build.err
      local rc=$?
      [ $rc = 1 ] || { cat build.err; fail "avr-tern $* exited with $rc"; }
      [ "$(cat build.err)" = "$line" ] || { cat build.err; fail "avr-tern $*: not the line: $line"; }
    }
    expect_write_error "as: error: cannot write '/dev/full'" -mmcu=atmega328p -c k.c -o /dev/full
    expect_write_error "front1: error: cannot write '/dev/full'" -mmcu=atmega328p -S k.c \
      -o /dev/full
    expect_write_error "front1: error: cannot write '/dev/full'" -mmcu=attiny13 -S k.c -o /dev/full
    expect_write_error "as: error: cannot write the listing '/dev/full'" -mmcu=atmega328p -c \
      -Wa,-al=/dev/full k.c -o k.o
    expect_write_error "as: error: cannot write the listing '{standard output}'" \
      -mmcu=atmega328p -c -Wa,-al k.c -o k.o > /dev/full
    # The dependency rules and the assembly are two files: the one that failed is named.
    expect_write_error "front1: error: cannot write '/dev/full'" -mmcu=atmega328p -c k.c -o k.o \
      -MMD -MF /dev/full
    expect_write_error "front1: error: cannot write '/dev/full'" -mmcu=atmega328p -S k.c \
      -o /dev/full -MMD -MF k.d
    mkdir full
    if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k none full; then
      trap 'umount "$scratch/full"' EXIT
      head -c 1M /dev/zero > full/filler 2> /dev/null
      expect_write_error "as: error: cannot write 'full/k.o'" -mmcu=atmega328p -c k.c -o full/k.o
      for device in atmega328p attiny13; do
        expect_write_error "front1: error: cannot write 'full/k.s'" -mmcu=$device -S k.c \
          -o full/k.s
      done
      expect_write_error "front1: error: cannot write 'full/k.i'" -mmcu=atmega328p -E k.c \
        -o full/k.i
      expect_write_error "front1: error: cannot write 'full/k.d'" -mmcu=atmega328p -c k.c \
        -o k.o -MMD -MF full/k.d
      [ ! -e k.o ] || fail "an object was left after the dependency rules failed"
      [ "$(ls full)" = filler ] || { ls -l full; fail "partial outputs stay"; }
    else
      echo "skipped the full file system: mounting one needs the superuser's rights"
    fi
    ;;
  private-temporaries)
    # The assembly the compiler proper writes for the assembler stays private to the user
    # while it waits: an installation whose as records the mode of its input.
    cp -a "$install" inst
    as_dir=$(dirname "$(find inst/libexec -name as -type f)")
    mv "$as_dir/as" "$as_dir/as.real"
    printf '#!/bin/bash\nstat -c %%a "${@: -1}" >> "%s/modes"\nexec "$0.real" "$@"\n' \
      "$scratch" > "$as_dir/as"
    chmod +x "$as_dir/as"
    mkdir tmp
    printf 'volatile char v;\nint main(void) { v = 1; return 0; }\n' > main.c
    for device in atmega328p attiny13; do
      (umask 022 && TMPDIR=$scratch/tmp "$scratch/inst/bin/avr-tern" -mmcu=$device -Os \
        -o $device.elf main.c) 2> build.err || { cat build.err; fail "build for $device"; }
    done
    [ "$(cat modes)" = "$(printf '600\n600')" ] || { cat modes; fail "the assembly was readable"; }
    ;;
  concurrent-builds)
    # Fifty compilations at once into one directory, with one TMPDIR: every object as a
    # serial build makes it, and no temporary left.
    sources=("$examples/multifile/main.c" "$examples/multifile/table.c"
             "$examples/multifile/checksum.S" "$examples/hello/hello.c" "$examples/blink/blink.c")
    flags=(-mmcu=atmega328p -Os -I"$examples/common")
    mkdir serial together tmp
    for i in "${!sources[@]}"; do
      TMPDIR=$scratch/tmp "$tern" "${flags[@]}" -c "${sources[$i]}" -o serial/$i.o ||
        fail "serial build of ${sources[$i]}"
    done
    pids=()
    for n in $(seq 0 49); do
      i=$((n % ${#sources[@]}))
      TMPDIR=$scratch/tmp "$tern" "${flags[@]}" -c "${sources[$i]}" -o together/$n.o \
        2> together/$n.err &
      pids+=($!)
    done
    for n in "${!pids[@]}"; do
      wait "${pids[$n]}" || { cat together/$n.err; fail "concurrent build $n"; }
      cmp together/$n.o serial/$((n % ${#sources[@]})).o || fail "object $n differs"
    done
    [ -z "$(ls -A tmp)" ] || { ls -l tmp; fail "temporaries stay"; }
    ;;
  interrupted-builds)
    # Builds (three compilations and a link) stopped by SIGINT or SIGTERM at random moments:
    # no temporary and no partial image left, and no component outlives its driver. Each
    # driver leads a session of its own, so that every process it started can be found.
    sources=("$examples/multifile/main.c" "$examples/multifile/table.c"
             "$examples/multifile/checksum.S")
    flags=(-mmcu=atmega328p -Os "${console_flags[@]}")
    # The span of a build: five at once, as the interrupted ones run.
    start=$(date +%s%N)
    for n in 1 2 3 4 5; do
      "$tern" "${flags[@]}" "${sources[@]}" -o whole$n.elf &
    done
    wait
    span=$((($(date +%s%N) - start) / 1000))  # microseconds
    for n in 2 3 4 5; do
      cmp whole1.elf whole$n.elf || fail "an uninterrupted build"
    done
    mv whole1.elf whole.elf
    stop_one() {  # stop_one N: one build, stopped after a random part of the span
      local dir=$scratch/run$1 signal=INT
      mkdir -p "$dir/tmp"
      [ $((RANDOM % 2)) = 0 ] || signal=TERM
      local delay
      delay=$(printf '0.%06d' $(((RANDOM * 32768 + RANDOM) % (span + 1))))
      (cd "$dir" && TMPDIR=$dir/tmp exec setsid "$tern" "${flags[@]}" "${sources[@]}" -o a.elf \
        2> err) &
      local pid=$!
      sleep "$delay"
      kill -s $signal $pid 2> /dev/null
      wait $pid
      local rc=$?
      local left
      # A process killed with its group may take a moment to be gone on a busy machine; one
      # that has ended but is not yet reaped by its new parent (a zombie) runs nothing.
      for _ in $(seq 50); do
        left=$(ps -e -o sid=,stat=,pid=,args= | awk -v s=$pid '$1 == s && $2 !~ /^Z/')
        [ -z "$left" ] && break
        sleep 0.1
      done
      [ -z "$left" ] || { echo "$left"; fail "run $1 ($signal after ${delay}s): processes outlive the driver"; }
      [ -z "$(ls -A "$dir/tmp")" ] || { ls -l "$dir/tmp"; fail "run $1: temporaries stay"; }
      [ $rc != 0 ] || touch "$dir/finished"
      # A signal after the link has ended may leave the finished image, never a partial one.
      if [ $rc = 0 ] || [ -e "$dir/a.elf" ]; then
        cmp "$dir/a.elf" whole.elf ||
          fail "run $1 ($signal after ${delay}s, status $rc): a.elf is not the whole image"
      fi
    }
    # Five at a time, each with its own random moment.
    for batch in $(seq 0 7); do
      runs=()
      for n in $(seq $((batch * 5 + 1)) $((batch * 5 + 5))); do
        RANDOM=$n
        stop_one "$n" &
        runs+=($!)
      done
      for pid in "${runs[@]}"; do
        wait "$pid" || fail "an interrupted build left something behind"
      done
    done
    finished=$(find . -name finished | wc -l)
    echo "40 builds: $((40 - finished)) stopped by the signal, $finished finished before it"
    ;;
  exhausted-resources)
    # Memory that runs out is one line, "out of memory", and status 1, from the driver and
    # from each component; nothing is left in the temporary directory.
    mkdir tmp
    export TMPDIR=$scratch/tmp
    printf 'int f(int x) { return x + 1; }\n' > small.c
    # A macro whose argument doubles at each of 24 levels: 16 million tokens to hold.
    { echo '#define D(x) x x'; printf 'int a = '; printf 'D(%.0s' $(seq 24); printf '1+'
      printf ')%.0s' $(seq 24); echo '0;'; } > big.c
    { echo '.rept 4000000'; echo '.byte 1,2,3,4,5,6,7,8'; echo '.endr'; } > big.s
    expect_out_of_memory() {  # expect_out_of_memory "PROGRAM: error: out of memory" ARGS...
      local line="$1"
      shift
      (ulimit -v "$memory_kib" && "$tern" "$@" 2> build.err)
      local rc=$?
      [ $rc = 1 ] || { cat build.err; fail "avr-tern $* exited with $rc"; }
      [ "$(cat build.err)" = "$line" ] || { cat build.err; fail "avr-tern $*: not the line: $line"; }
      [ -z "$(ls tmp)" ] || { ls -l tmp; fail "avr-tern $* left temporaries"; }
    }
    # Room for the small file's whole build, not for the big ones.
    memory_kib=350000
    (ulimit -v "$memory_kib" && "$tern" -mmcu=atmega328p -c small.c -o small.o) ||
      fail "the small file does not build within the limit"
    expect_out_of_memory "front1: error: out of memory" -mmcu=atmega328p -c big.c -o big.o
    expect_out_of_memory "as: error: out of memory" -mmcu=atmega328p -c big.s -o big.o
    [ ! -e big.o ] || fail "a partial object was left"
    ;;
  missing-tmpdir)
    # A TMPDIR that names no directory is passed over in the same way by the driver and by
    # every component: a plain build, an -flto link and an assembler listing all work.
    printf 'int main(void) { return 0; }\n' > m.c
    export TMPDIR=$scratch/no-such-directory
    "$tern" -mmcu=atmega328p -O2 m.c -o plain.elf || fail "plain build"
    "$tern" -mmcu=atmega328p -O2 -flto m.c -o lto.elf || fail "-flto build"
    "$tern" -mmcu=atmega328p -c -Wa,-al=m.lst m.c -o m.o || fail "listing"
    [ -s m.lst ] || fail "no listing"
    ;;
  *)
    fail "unknown test $what"
    ;;
esac
echo "PASSED: $what"
