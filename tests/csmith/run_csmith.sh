#!/bin/bash
# Differential testing with Csmith: random C programs without undefined behaviour, each built
# with the given avr-tern at -O0, -O1, -Os and -O2 for atmega328p, atmega1284p and atmega2560
# and run in simavr. Every build of a program must print the same checksum; a compile failure,
# a crash or a differing checksum is a fault.
#   run_csmith.sh [-n COUNT] [-f FIRST_SEED] [-j JOBS] [-p PROGRAM.c] [-x FLAGS] TERN WORK_DIR
# The seeds are FIRST_SEED .. FIRST_SEED+COUNT-1 (defaults 1 and 100, or $CSMITH_COUNT and
# $CSMITH_FIRST_SEED), so a run is repeatable. JOBS defaults to $CSMITH_JOBS or nproc.
# With -p, only the given program (one that includes "csmith.h", such as a reduced one) is run.
# FLAGS (or $CSMITH_FLAGS), split at blanks, are added to every build ("-mcall-prologues").
# Prints a line per program and the totals; exits 1 when there is a fault. WORK_DIR keeps each
# program (programs/SEED/program.c), its build logs and outputs, and summary.txt.
#
# How it keeps a fault from being a false one:
# - Csmith's safe-math header lets 8- and 16-bit shifts take counts up to 31, which is
#   undefined where int has 16 bits; a corrected copy (counts below 16) is made here, in
#   WORK_DIR/include, first on the include path.
# - Its platform header is replaced (platform_avr_uart.h: stdout on the UART, the 32-bit
#   checksum printed right where int has 16 bits), its CRC table (1 KB of RAM) is computed bit
#   by bit, and its string literals stay in flash (crc_in_flash.h).
# - Csmith is told that int and pointers have 16 bits (platform.info), so that, for one, its
#   bit-fields are no wider than int.
# - sim_monitor.S limits each run to TIME_LIMIT_OVERFLOWS * 4.19 s of simulated time and
#   measures the stack; a build whose static data leaves too little room for the stack, or
#   whose stack ran into the static data, is not compared ("no room").
# - A build that crashes, prints another checksum than the majority or hangs is "no room"
#   rather than a fault when its stack cannot have fitted: the same level's build on a device
#   with more RAM and a program counter no wider (so return addresses take no more bytes)
#   printed the majority's checksum and used more stack than this build had free above its
#   static data. The measure is a lower bound (bytes the stack left untouched are not counted
#   as used), so a build with room enough for that stack stays a fault.
# - A program that reaches the time limit in every build is skipped as too slow. One that
#   reaches it in some builds is a fault ("hang") only if a build at the same level on another
#   device finished in under a quarter of the limit; otherwise that build is just slower.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
devices=(atmega328p atmega1284p atmega2560)
levels=(O0 O1 Os O2)
time_limit_overflows=1
wall_limit=120 # seconds; only a safety net, the simulated-time limit comes first
min_stack_room=256

# Small programs for 2 KB of RAM that finish in a few simulated seconds.
csmith_options=(--max-funcs 6 --max-block-depth 3 --max-block-size 4 --max-expr-complexity 6
  --max-array-dim 2 --max-array-len-per-dim 4 --max-struct-fields 5 --max-union-fields 4
  --max-pointer-depth 2 --no-packed-struct --quiet)

ram_end() {  # the last RAM address of a device
  case $1 in
    atmega328p) echo $((0x8ff)) ;;
    atmega1284p) echo $((0x40ff)) ;;
    atmega2560) echo $((0x21ff)) ;;
  esac
}

pc_bytes() {  # the bytes of a return address on a device's stack
  case $1 in
    atmega2560) echo 3 ;;
    *) echo 2 ;;
  esac
}

# --- the corrected copy of Csmith's run-time headers ---------------------------------------
make_headers() {
  local include=$1 csmith_include=${CSMITH_INCLUDE:-/usr/include/csmith}
  rm -rf "$include"
  mkdir -p "$include"
  cp "$csmith_include"/*.h "$include/" || return 1
  # Shifts of 8- and 16-bit values: counts below 16, the width of int.
  awk '/^FUNC_NAME\(/ { narrow = ($0 ~ /shift_func_u?int(8|16)_t_/) }
       narrow && /right\) >= 32\)/ { n += gsub(/right\) >= 32\)/, "right) >= 16)") }
       { print }
       END { if (n != 16) { print "safe_math.h: " n " shift limits changed, not 16" > "/dev/stderr"; exit 1 } }' \
    "$csmith_include/safe_math.h" > "$include/safe_math.h" || return 1
  cp "$here/platform_avr_uart.h" "$include/platform_generic.h" || return 1
  # The table-driven CRC replaced by crc_bitwise.h, the string literals moved to flash.
  awk -v replacement="$here/crc_bitwise.h" '
       /^static uint32_t crc32_tab\[256\];/ { while ((getline line < replacement) > 0) print line; skip = 1; done++; next }
       skip && /^crc32_byte/ { in_byte = 1; next }
       skip && in_byte && /^}/ { skip = 0; next }
       skip { next }
       { print }
       END { if (done != 1 || skip) { print "csmith.h: CRC not replaced" > "/dev/stderr"; exit 1 } }' \
    "$csmith_include/csmith.h" > "$include/csmith.h" || return 1
  cat "$here/crc_in_flash.h" >> "$include/csmith.h"
}

# --- one program -----------------------------------------------------------------------------
generate() {  # generate SEED
  local dir=$work/programs/$1
  mkdir -p "$dir"
  # Csmith reads the sizes of int and of pointers from platform.info in its working directory
  # (and writes one for the host when there is none).
  printf 'integer size = 2\npointer size = 2\n' > "$dir/platform.info"
  (cd "$dir" && csmith --seed "$1" "${csmith_options[@]}" -o program.c > csmith.log 2>&1) || {
    echo "csmith --seed $1 failed" >&2
    return 1
  }
}

# build_and_run SEED DEVICE LEVEL: writes DEVICE-LEVEL.result, one line:
#   ok CHECKSUM ELAPSED UNTOUCHED ROOM | compile MESSAGE | noroom BYTES|flash
#   | timelimit ROOM | walltime ROOM | crash ROOM
# ROOM is the bytes of RAM above the static data, UNTOUCHED those of them the stack never reached.
build_and_run() {
  local seed=$1 device=$2 level=$3
  local dir=$work/programs/$seed name=$2-$3
  local elf=$dir/$name.elf result=$dir/$name.result
  # shellcheck disable=SC2086 # the extra flags are words
  if ! timeout "$wall_limit" "$tern" -mmcu="$device" -"$level" $flags -w -I"$work/include" \
    -DTIME_LIMIT_OVERFLOWS=$time_limit_overflows -o "$elf" "$dir/program.c" \
    "$here/sim_monitor.S" > "$dir/$name.build.log" 2>&1; then
    if grep -q "will not fit in region" "$dir/$name.build.log"; then
      echo "noroom flash" > "$result"
      return
    fi
    echo "compile $(compile_message "$dir/$name.build.log")" > "$result"
    return
  fi
  local heap_start room
  heap_start=$(avr-nm "$elf" | awk '$3 == "__heap_start" { print $1 }')
  room=$(($(ram_end "$device") + 1 - (0x$heap_start & 0xffff)))
  if [ "$room" -lt "$min_stack_room" ]; then
    echo "noroom $room" > "$result"
    return
  fi
  timeout "$wall_limit" simavr -m "$device" -f 16000000 "$elf" 2>&1 | tr -d '\000' |
    sed 's/\x1b\[[0-9;]*m//g' > "$dir/$name.out"
  local status=("${PIPESTATUS[@]}")
  local out
  out=$(sed 's/\.*$//' "$dir/$name.out")
  local checksum elapsed untouched
  checksum=$(sed -n 's/^checksum = \([0-9A-F]\{8\}\)$/\1/p' <<< "$out")
  elapsed=$(sed -n 's/^elapsed = \([0-9A-F]\{8\}\)$/\1/p' <<< "$out")
  untouched=$(sed -n 's/^stack untouched = \([0-9A-F]\{8\}\)$/\1/p' <<< "$out")
  if [ "${status[0]}" = 124 ]; then
    echo "walltime $room" > "$result"
  elif grep -qx 'time limit' <<< "$out"; then
    echo "timelimit $room" > "$result"
  elif [ "$(wc -l <<< "$checksum")" != 1 ] || [ -z "$checksum" ] || [ -z "$untouched" ]; then
    echo "crash $room" > "$result"
  elif [ $((0x$untouched)) -eq 0 ]; then
    echo "noroom 0" > "$result"
  else
    echo "ok $checksum $((0x$elapsed)) $((0x$untouched)) $room" > "$result"
  fi
}

compile_message() {  # the kind of a build failure, from its log
  local log=$1
  if grep -q 'ran out of registers' "$log"; then
    echo "ran out of registers"
  elif grep -q "Broken module\|Broken function" "$log"; then
    echo "broken IR: $(head -n1 "$log" | cut -c1-60)"
  elif grep -q 'Cannot select\|Do not know how to\|LLVM ERROR\|Stack dump\|PLEASE submit' "$log"; then
    grep -m1 -o 'Cannot select.*\|Do not know how to[^!]*\|LLVM ERROR.*\|PLEASE submit' "$log" | cut -c1-60
  elif grep -q 'undefined reference' "$log"; then
    echo "link: $(grep -m1 -o 'undefined reference to .*' "$log")"
  elif grep -q 'error:' "$log"; then
    echo "error: $(grep -m1 -o 'error: .*' "$log" | cut -c8-70)"
  else
    echo "failed: $(head -c 60 "$log" | tr '\n' ' ')"
  fi
}

# needs_more_room NAME: true when the build NAME (DEVICE-LEVEL) cannot have had room for its
# stack: a build at its level on a device with more RAM and return addresses no longer
# printed the majority's checksum with more stack in use than NAME had free. Prints the
# note. Reads judge's free, used, checksum and majority.
needs_more_room() {
  local name=$1 device=${1%-*} level=${1##*-} other ref
  [ -n "${free[$name]:-}" ] || return 1
  for other in "${devices[@]}"; do
    ref=$other-$level
    if [ "$(ram_end "$other")" -gt "$(ram_end "$device")" ] &&
      [ "$(pc_bytes "$other")" -le "$(pc_bytes "$device")" ] &&
      [ "${checksum[$ref]:-}" = "$majority" ] && [ "${used[$ref]:-0}" -gt "${free[$name]}" ]; then
      echo "$name (stack ${used[$ref]} bytes on $other, ${free[$name]} free)"
      return 0
    fi
  done
  return 1
}

# judge SEED: the line of the summary for one program; "fault", "skipped" or "passed" first.
judge() {
  local seed=$1 dir=$work/programs/$1
  local -A checksum=() elapsed=() free=() used=()
  local compile=() timed=() room=() crash=() name kind rest untouched
  for device in "${devices[@]}"; do
    for level in "${levels[@]}"; do
      name=$device-$level
      read -r kind rest < "$dir/$name.result" || kind=missing
      case $kind in
        ok)
          read -r checksum[$name] elapsed[$name] untouched free[$name] <<< "$rest"
          [ -z "${free[$name]}" ] || used[$name]=$((free[$name] - untouched))
          ;;
        compile) compile+=("$name ($rest)") ;;
        timelimit | walltime)
          timed+=("$name")
          free[$name]=$rest
          ;;
        noroom) room+=("$name") ;;
        *)
          crash+=("$name")
          free[$name]=$rest
          ;;
      esac
    done
  done
  local majority c note
  majority=$(majority_checksum)
  # Builds whose stack cannot have fitted are not compared.
  local crashed=()
  for name in "${crash[@]}"; do
    if note=$(needs_more_room "$name"); then room+=("$note"); else crashed+=("$name"); fi
  done
  for name in $(printf '%s\n' "${!checksum[@]}" | sort); do
    if [ "${checksum[$name]}" != "$majority" ] && note=$(needs_more_room "$name"); then
      room+=("$note")
      unset "checksum[$name]"
    fi
  done
  local -A votes=()
  for name in "${!checksum[@]}"; do
    votes[${checksum[$name]}]=$((${votes[${checksum[$name]}]:-0} + 1))
  done
  local faults=() notes=()
  [ ${#compile[@]} -eq 0 ] || faults+=("compile failure: ${compile[*]}")
  [ ${#crashed[@]} -eq 0 ] || faults+=("crash: ${crashed[*]}")
  if [ ${#votes[@]} -gt 1 ]; then
    local differ=()
    for name in $(printf '%s\n' "${!checksum[@]}" | sort); do
      [ "${checksum[$name]}" = "$majority" ] || differ+=("$name=${checksum[$name]}")
    done
    faults+=("mismatch: ${differ[*]} (others $majority)")
  fi
  local hung=() slow=() quick
  for name in "${timed[@]}"; do
    quick=no
    for device in "${devices[@]}"; do
      c=$device-${name##*-}
      if [ -n "${elapsed[$c]:-}" ] &&
        [ "${elapsed[$c]}" -lt $((time_limit_overflows * 65536 / 4)) ]; then
        quick=yes
      fi
    done
    if [ $quick = no ]; then
      slow+=("$name")
    elif note=$(needs_more_room "$name"); then
      room+=("$note")
    else
      hung+=("$name")
    fi
  done
  [ ${#hung[@]} -eq 0 ] || faults+=("hang: ${hung[*]}")
  [ ${#slow[@]} -eq 0 ] || notes+=("time limit: ${slow[*]}")
  [ ${#room[@]} -eq 0 ] || notes+=("no room: ${room[*]}")
  local compared=${#checksum[@]} what
  what=$(printf "; %s" "${faults[@]}" "${notes[@]}")
  what=${what#; }
  if [ ${#faults[@]} -gt 0 ]; then
    echo "fault seed $seed: $what"
  elif [ "$compared" -lt 2 ]; then
    echo "skipped seed $seed: $compared builds compared${what:+; $what}"
  else
    echo "passed seed $seed: $compared builds agree on $majority${what:+; $what}"
  fi
}

# majority_checksum: the checksum most of judge's builds printed (the first of a tie, in no
# set order), empty when none printed one.
majority_checksum() {
  local -A votes=()
  local name c majority='' best=0
  for name in "${!checksum[@]}"; do
    votes[${checksum[$name]}]=$((${votes[${checksum[$name]}]:-0} + 1))
  done
  for c in "${!votes[@]}"; do
    if [ "${votes[$c]}" -gt "$best" ]; then
      best=${votes[$c]}
      majority=$c
    fi
  done
  echo "$majority"
}

# --- the run ---------------------------------------------------------------------------------
if [ "${1:-}" = --task ]; then
  # Internal: one step, run by xargs with the settings in the environment.
  work=$CSMITH_WORK tern=$CSMITH_TERN flags=$CSMITH_FLAGS
  shift
  "$@"
  exit
fi

count=${CSMITH_COUNT:-100}
first=${CSMITH_FIRST_SEED:-1}
jobs=${CSMITH_JOBS:-$(nproc)}
flags=${CSMITH_FLAGS:-}
program=
while getopts n:f:j:p:x: opt; do
  case $opt in
    p) program=$(realpath "$OPTARG") ;;
    n) count=$OPTARG ;;
    f) first=$OPTARG ;;
    j) jobs=$OPTARG ;;
    x) flags=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# = 2 ] || {
  echo "usage: run_csmith.sh [-n COUNT] [-f FIRST_SEED] [-j JOBS] [-p PROGRAM.c] [-x FLAGS]" \
    "TERN WORK_DIR" >&2
  exit 2
}
tern=$(realpath "$1")
work=$(mkdir -p "$2" && realpath "$2")
[ -x "$tern" ] || { echo "no driver at $tern" >&2; exit 2; }
for tool in csmith simavr avr-nm; do
  command -v $tool > /dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
export CSMITH_WORK=$work CSMITH_TERN=$tern CSMITH_FLAGS=$flags

start=$(date +%s)
rm -rf "$work/programs"
make_headers "$work/include" || exit 2
if [ -n "$program" ]; then
  # One given program, as seed 0.
  seeds=0 count=1
  mkdir -p "$work/programs/0" && cp "$program" "$work/programs/0/program.c" || exit 2
else
  seeds=$(seq "$first" $((first + count - 1)))
  xargs -P "$jobs" -I{} "$0" --task generate {} <<< "$seeds" || exit 2
fi
for seed in $seeds; do
  for device in "${devices[@]}"; do
    for level in "${levels[@]}"; do
      echo "$seed $device $level"
    done
  done
done | xargs -P "$jobs" -L1 "$0" --task build_and_run
for seed in $seeds; do
  judge "$seed"
done > "$work/summary.txt"
cat "$work/summary.txt"

faults=$(grep -c '^fault' "$work/summary.txt")
passed=$(grep -c '^passed' "$work/summary.txt")
skipped=$(grep -c '^skipped' "$work/summary.txt")
echo "programs: $count, builds of each: $((${#devices[@]} * ${#levels[@]}))${flags:+ with $flags}," \
  "$(($(date +%s) - start)) s"
for kind in "compile failure" crash mismatch hang; do
  echo "  programs with $kind: $(grep '^fault' "$work/summary.txt" | grep -c "$kind:")"
done
echo "  skipped (too slow or too big in every build): $skipped"
echo "$passed passed, $faults failed, $skipped skipped"
[ "$faults" = 0 ]
