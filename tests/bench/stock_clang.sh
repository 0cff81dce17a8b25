#!/bin/bash
# The size benchmark's stand-in for a compiler driver built on stock clang-19: makefiles call
# it as CC. It compiles C and C++ with `clang-19 --target=avr` against the same C library
# headers tern uses, and leaves assembling hand-written .S files and every link to tern, so
# that both builds link the same start-up code and libraries with the same avr-ld: what
# differs between the two images is only the code the two compilers generate.
#   STOCK_TERN=AVR_TERN stock_clang.sh ARGS...      (ARGS as a makefile gives them to CC)
# Switches clang-19 refuses (the size switches of AVR makefiles, listing requests to the
# assembler) are left out of its command line; $STOCK_CLANG names another clang.
set -uo pipefail
tern=${STOCK_TERN:?stock_clang.sh: set STOCK_TERN to the avr-tern that links}
clang=${STOCK_CLANG:-clang-19}
root=$(cd "$(dirname "$(realpath "$tern")")/.." && pwd)
cxx_headers=$(ls -d "$root"/lib/tern/avr/*/include 2> /dev/null | head -n 1)

mode=link output= sources=() compile=() link=()
while [ $# -gt 0 ]; do
  arg=$1
  shift
  case "$arg" in
    -c | -S | -E) mode=$arg ;;
    --version | -dumpversion) exec "$clang" "$arg" ;;
    -o) output=$1; shift ;;
    -o*) output=${arg#-o} ;;
    -D | -U | -I | -include | -isystem | -MF | -MT | -MQ | -x)
      compile+=("$arg" "$1"); shift ;;
    *.c | *.cc | *.cpp | *.cxx | *.C) sources+=("$arg") ;;
    # What clang-19 does not know; none of it changes the program's meaning.
    -mshort-calls | -mstrict-X | -mcall-prologues | -mno-call-prologues | -mrelax | \
      -mtiny-stack | -fno-split-wide-types | -fno-tree-* | -ftree-* | -fno-inline-small-functions | \
      -funsigned-bitfields | -Wa,*) ;;
    -Wl,* | -l* | -L* | -nostartfiles | -nostdlib | -nodefaultlibs | -u) link+=("$arg") ;;
    *.o | *.a | *.S | *.s) link+=("$arg") ;;
    -mmcu=* | -g* | -O*) compile+=("$arg"); link+=("$arg") ;;
    *) compile+=("$arg") ;;
  esac
done

# compile SOURCE MODE OUTPUT: one C or C++ file through clang-19.
compile() {
  local extra=()
  case "$1" in
    *.c) ;;
    *) extra=(-fno-exceptions -fno-rtti -fno-threadsafe-statics -isystem "$cxx_headers") ;;
  esac
  "$clang" --target=avr -nostdlibinc -Qunused-arguments -Wno-unknown-attributes -isystem "$root/avr/include" \
    "${extra[@]}" "${compile[@]}" "$2" "$1" ${3:+-o "$3"}
}

if [ "$mode" != link ]; then
  if [ ${#sources[@]} -eq 0 ]; then  # only assembly: tern's assembler, as in the tern build
    exec "$tern" "$mode" "${compile[@]}" "${link[@]}" ${output:+-o "$output"}
  fi
  for s in "${sources[@]}"; do
    compile "$s" "$mode" "$output" || exit 1
  done
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
objects=()
for s in "${sources[@]}"; do
  o=$work/${#objects[@]}-$(basename "${s%.*}").o
  compile "$s" -c "$o" || exit 1
  objects+=("$o")
done
# Assembly among the inputs is assembled with the compile switches (-D, -I) too.
case " ${link[*]} " in
  *.S\ * | *.s\ *) link=("${compile[@]}" "${link[@]}") ;;
esac
"$tern" "${link[@]}" "${objects[@]}" ${output:+-o "$output"}
