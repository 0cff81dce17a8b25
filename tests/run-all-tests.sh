#!/usr/bin/env bash
# Sets up everything the tests need on a fresh Debian machine, then builds and
# runs the whole test suite twice: once normally, once under AddressSanitizer
# and UndefinedBehaviorSanitizer (any report fails the run), and runs the
# spec-evaluator fuzz target for a short fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

# Build tools, and the real toolchain for the end-to-end tests: LLVM (compiler proper and
# assembler), the packaged AVR linker and archiver, the simulator. The AVR C library is
# unpacked from its package file by the build, never installed.
need_packages=(cmake ninja-build clang llvm clang-format clang-tidy libgtest-dev
  libclang-rt-14-dev git binutils-avr simavr)
missing=()
for p in "${need_packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
sudo=
[ "$(id -u)" = 0 ] || sudo=sudo
if [ ${#missing[@]} -gt 0 ] || ! apt-cache show avr-libc >/dev/null 2>&1; then
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_and_test() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "$@" >/dev/null
  ninja -C "$dir" -j "$jobs"
  # Without the toolchain the end-to-end tests would silently be missing.
  (cd "$dir" && ctest -N | grep -q e2e_hello) || {
    echo "the end-to-end tests are not built (toolchain missing?)" >&2
    exit 1
  }
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "== formatting"
git ls-files '*.cc' '*.h' | xargs clang-format --dry-run --Werror

echo "== normal build"
build_and_test "$root/build/ci" -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== lint"
git ls-files 'driver/*.cc' 'options/*.cc' 'spec/*.cc' 'paths/*.cc' 'exec/*.cc' 'tempfiles/*.cc' 'support/*.cc' |
  grep -v '_test\.cc$' | xargs -P "$jobs" -n 4 clang-tidy -p "$root/build/ci" --quiet 2>/dev/null

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build_and_test "$root/build/ci-asan" -DCMAKE_BUILD_TYPE=Debug -DTERN_SANITIZE=ON

if [ -f tests/fuzz/fuzz_spec_eval.cc ]; then
  echo "== fuzzing the spec evaluator"
  cmake -S "$root" -B "$root/build/ci-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DTERN_SANITIZE=ON -DTERN_FUZZ=ON -DTERN_TESTS=OFF >/dev/null
  ninja -C "$root/build/ci-fuzz" -j "$jobs" fuzz_spec_eval
  corpus=$(mktemp -d)
  cp tests/fuzz/corpus_spec_eval/* "$corpus"/ 2>/dev/null || true
  "$root/build/ci-fuzz/fuzz_spec_eval" -max_total_time="${TERN_FUZZ_SECONDS:-60}" \
    -max_len=4096 -timeout=10 "$corpus" 2>&1 | tail -n 5
  rm -rf "$corpus"
fi
echo "== all tests passed"
