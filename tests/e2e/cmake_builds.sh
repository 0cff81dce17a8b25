#!/bin/bash
# End-to-end tests of CMake projects built with the installed toolchain file
# (share/tern/cmake/avr-tern.cmake): configured, built, run in the simulator and rebuilt.
#   cmake_builds.sh TEST SOURCE_DIR WORK_DIR    run one test against WORK_DIR/install
# TEST: ninja, make (the multifile example with that generator; a header change rebuilds what
#       includes it and nothing else), device (TERN_MCU reaches compilations, CMake's checks,
#       assembly and the link), response-files (Ninja hands over the arguments in response
#       files)
set -uo pipefail

what=$1
src=$2
work=$3
toolchain_file=$work/install/share/tern/cmake/avr-tern.cmake

# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"

[ -f "$toolchain_file" ] || fail "no installed toolchain file at $toolchain_file"
command -v cmake > /dev/null || fail "cmake not found"
scratch=$work/cmake-$what
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1

logged() {  # logged LOG COMMAND...: run the command, its output in LOG; fail if it fails
  local log=$1
  shift
  "$@" > "$log" 2>&1 || { cat "$log"; fail "$*"; }
}

# configure GENERATOR SOURCE BUILD [CMAKE ARGS...]
configure() {
  local generator=$1 source=$2 build=$3
  shift 3
  logged configure.log cmake -S "$source" -B "$build" -G "$generator" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" "$@"
}

# The example and the console header it includes from ../common, copied, with old times so
# that no source is newer than the outputs of the first build.
copy_example() {
  mkdir -p project
  cp -r "$src/examples/multifile" "$src/examples/common" project/
  find project -type f -exec touch -d '2001-01-01' {} +
}

# changed FILE REF: FILE was just changed; file times are coarse, so it is touched until it
# is newer than REF (bounded).
changed() {
  for _ in $(seq 200); do
    [ "$1" -nt "$2" ] && return
    sleep 0.01
    touch "$1"
  done
  fail "$1 never became newer than $2"
}

case "$what" in
  ninja | make)
    if [ "$what" = ninja ]; then
      generator=Ninja
      build=(cmake --build b -- -v)
      dry_run=(ninja -C b -n -v)
    else
      generator="Unix Makefiles"
      build=(cmake --build b -- VERBOSE=1)
      dry_run=(make -C b -n multi)
    fi
    copy_example
    configure "$generator" project/multifile b
    grep -q "The C compiler identification is Clang 19" configure.log &&
      grep -q "The ASM compiler identification is Clang" configure.log ||
      { cat configure.log; fail "compilers not identified"; }
    logged build.log "${build[@]}"
    expect "$(simulate atmega328p 16000000 b/multi.elf)" "O:multifile: checksum 0a2c, squares 650"
    # The post-build helpers: the flash image in Intel hex (a data record at address 0 first)
    # and the sizes.
    head -n 1 b/multi.hex | grep -q '^:10000000' || fail "b/multi.hex is no hex image"
    grep -q '^ *[0-9]\+[[:space:]]\+[0-9]\+[[:space:]]\+[0-9]\+.*multi\.elf$' build.log ||
      { cat build.log; fail "no sizes printed"; }

    "${dry_run[@]}" > dry-run.log 2>&1 || { cat dry-run.log; fail "${dry_run[*]}"; }
    ! grep -q 'avr-tern' dry-run.log || { cat dry-run.log; fail "work to do in an up-to-date tree"; }
    # console.h is included by main.c alone: it, and only it, is compiled again.
    sed -i 's/: c;/: (c == '"'m'"' ? '"'M'"' : c);/' project/common/console.h
    grep -q "'M'" project/common/console.h || fail "console.h not changed"
    changed project/common/console.h b/multi.elf
    logged build.log "${build[@]}"
    grep -q -- '-o CMakeFiles/multi.dir/main\.c\.obj' build.log ||
      { cat build.log; fail "main.c not compiled again after its header changed"; }
    ! grep -q -- '-o CMakeFiles/multi.dir/\(table\.c\|checksum\.S\)\.obj' build.log ||
      { cat build.log; fail "a file that does not include the header was compiled again"; }
    expect "$(simulate atmega328p 16000000 b/multi.elf)" "O:Multifile: checksuM 0a2c, squares 650"
    ;;
  device)
    # A project that checks the device three ways: a CMake check compiled for TERN_MCU, a C
    # file and an assembler file that refuse to build for another device; the link for the
    # device's memory (the image runs in the simulator of that device).
    mkdir -p project
    cat > project/CMakeLists.txt << 'EOF'
cmake_minimum_required(VERSION 3.20)
project(device C ASM)
include(CheckTypeSize)
include(CheckSymbolExists)
check_symbol_exists(__AVR_ATmega8__ "avr/io.h" CHECKED_FOR_ATMEGA8)
check_type_size("void*" POINTER_SIZE)
if(NOT CHECKED_FOR_ATMEGA8 OR NOT POINTER_SIZE EQUAL 2)
  message(FATAL_ERROR "CMake's checks were not compiled for the atmega8")
endif()
add_executable(device main.c device.S)
target_include_directories(device PRIVATE ${CONSOLE_DIR})
target_compile_options(device PRIVATE -Os)
target_link_options(device PRIVATE -Wl,--section-start=.mmcu=0x910000)
tern_add_firmware(device)
EOF
    cat > project/main.c << 'EOF'
#include <avr/io.h>
#include "console.h"
#ifndef __AVR_ATmega8__
#error not compiled for the atmega8
#endif
CONSOLE_ANNOUNCE();
unsigned char ram_end_high(void);
int main(void) {
  console_puts("device: RAMEND high byte ");
  console_hex(ram_end_high());
  console_puts("\n");
  return 0;
}
EOF
    cat > project/device.S << 'EOF'
#include <avr/io.h>
#ifndef __AVR_ATmega8__
#error not assembled for the atmega8
#endif
	.global ram_end_high
ram_end_high:
	ldi r24, hi8(RAMEND)
	ret
EOF
    configure Ninja project b -DTERN_MCU=atmega8 -DCONSOLE_DIR="$src/examples/common"
    logged build.log cmake --build b -- -v
    [ "$(grep -c -- '-mmcu=atmega8 ' build.log)" = 3 ] ||
      { cat build.log; fail "-mmcu=atmega8 not on the two compilations and the link"; }
    expect "$(simulate atmega8 1000000 b/device.elf)" "O:device: RAMEND high byte 04"
    ;;
  response-files)
    # Ninja hands over the object list of the link, and with CMAKE_NINJA_FORCE_RESPONSE_FILE the
    # flags of every compilation, in response files; a definition with blanks and quotes
    # arrives intact.
    mkdir -p project/parts
    {
      echo 'cmake_minimum_required(VERSION 3.20)'
      echo 'project(parts C)'
      echo 'set(CMAKE_C_USE_RESPONSE_FILE_FOR_OBJECTS ON)'
      echo 'file(GLOB parts ${CMAKE_CURRENT_SOURCE_DIR}/parts/*.c)'
      echo 'add_executable(parts main.c ${parts})'
      echo 'target_include_directories(parts PRIVATE ${CONSOLE_DIR})'
      echo 'target_compile_definitions(parts PRIVATE [[TITLE="parts: \"sum\" of"]])'
      echo 'target_compile_options(parts PRIVATE -Os)'
      echo 'target_link_options(parts PRIVATE -Wl,--section-start=.mmcu=0x910000)'
      echo 'tern_add_firmware(parts)'
    } > project/CMakeLists.txt
    count=60
    {
      echo '#include "console.h"'
      echo 'CONSOLE_ANNOUNCE();'
      for i in $(seq $count); do echo "unsigned part_number_with_a_long_name_$i(void);"; done
      echo 'int main(void) {'
      echo '  unsigned sum = 0;'
      for i in $(seq $count); do echo "  sum += part_number_with_a_long_name_$i();"; done
      echo '  console_puts(TITLE " 60 parts ");'
      echo '  console_unsigned(sum);'
      echo '  console_puts("\n");'
      echo '  return 0;'
      echo '}'
    } > project/main.c
    for i in $(seq $count); do
      echo "unsigned part_number_with_a_long_name_$i(void) { return $i; }" \
        > "project/parts/part_number_with_a_long_name_$i.c"
    done
    configure Ninja project b -DCONSOLE_DIR="$src/examples/common" -DCMAKE_NINJA_FORCE_RESPONSE_FILE=ON
    # (ninja deletes the response files after the commands unless told to keep them.)
    logged build.log cmake --build b -- -v -d keeprsp
    grep -q 'avr-tern .*@CMakeFiles/parts\.rsp' build.log ||
      { cat build.log; fail "the link took no response file"; }
    [ "$(grep -c 'avr-tern @CMakeFiles/parts\.dir/.*\.rsp ' build.log)" = $((count + 1)) ] ||
      { cat build.log; fail "the compilations took no response files"; }
    [ "$(grep -o 'part_number_with_a_long_name_[0-9]*\.c\.obj' b/CMakeFiles/parts.rsp |
         sort -u | wc -l)" = $count ] || { cat b/CMakeFiles/parts.rsp; fail "objects not in the response file"; }
    expect "$(simulate atmega328p 16000000 b/parts.elf)" 'O:parts: "sum" of 60 parts 1830'
    ;;
  *)
    fail "unknown test $what"
    ;;
esac
echo "PASSED: $what"
