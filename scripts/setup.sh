#!/bin/bash
# Sets up everything the toolchain needs on a Debian machine, builds it, installs it into
# ./install and runs the UART example in the simulator.
#   scripts/setup.sh [BUILD_DIR] [INSTALL_DIR]
# Packages: LLVM's compiler proper and assembler (clang, llvm), the AVR linker and archiver
# (binutils-avr), the simulator (simavr), the build tools. The AVR C library is only downloaded
# and unpacked (by the build), never installed as a package: its dependencies would bring in
# another C compiler for AVR.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
prefix=${2:-$here/install}

sudo=
[ "$(id -u)" = 0 ] || sudo=sudo
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends \
  clang clang-19 llvm-19 llvm-19-dev libclang-19-dev libclang-cpp19-dev patch xz-utils \
  zlib1g-dev libzstd-dev libz3-dev binutils-avr simavr cmake ninja-build libgtest-dev g++

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_INSTALL_PREFIX="$prefix"
ninja -C "$build"
cmake --install "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$prefix/bin/avr-tern" -mmcu=atmega328p -Os -o "$work/hello.elf" "$here/examples/hello/hello.c"
echo "--- the UART example in the simulator:"
timeout 60 simavr -m atmega328p -f 16000000 "$work/hello.elf"
