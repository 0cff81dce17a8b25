#!/bin/bash
# End-to-end tests of the installed avr-tern with the tools that firmware developers put around
# a compiler: language servers, compiler caches, distributed builds.
#   build_tools.sh TEST SOURCE_DIR WORK_DIR    run one test against WORK_DIR/install
# TEST: include-search  -E -v prints the include search list in the form language servers
#                       read, with the C library's headers on it
#       ccache          the controller example built twice through ccache with an empty cache:
#                       the second build is all cache hits and gives the same image
#       distcc          the examples compiled by a distccd on 127.0.0.1 only, local fallback
#                       off: every compilation ran on the server, the images are identical
#       package         (build_tools.sh package SOURCE_DIR WORK_DIR BUILD_DIR) the Debian
#                       package that cpack makes of the build, unpacked into a scratch root
#                       (dpkg -x, so the machine is left as it is): its fields, its man page,
#                       an example built with its driver and run in the simulator
set -uo pipefail

what=$1
src=$2
work=$3
tern=$work/install/bin/avr-tern

# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"

[ -x "$tern" ] || fail "no installed driver at $tern"
scratch=$work/tools-$what
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1
scratch=$PWD

logged() {  # logged LOG COMMAND...: run the command, its output in LOG; fail if it fails
  local log=$1
  shift
  "$@" > "$log" 2>&1 || { cat "$log"; fail "$*"; }
}

# The controller example's flags without its assembler listings and debug information (a
# compilation on a server records the server's directory in the debug information).
controller_cflags="-mmcu=atmega328p -Os -DF_CPU=16000000UL -Wall -funsigned-char \
-fshort-enums -ffunction-sections -fdata-sections -MMD -MP"

# controller DIR CC [MAKE ARGS...]: the controller example (copied to DIR the first time)
# built from clean there with the C compiler command CC; the log in DIR/make.log.
controller() {
  local dir=$1 cc=$2
  shift 2
  [ -d "$dir" ] || cp -r "$src/examples/controller" "$dir"
  make -C "$dir" clean > /dev/null
  logged "$dir/make.log" make -C "$dir" controller.elf CC="$cc" "$@"
}

case "$what" in
  include-search)
    # clangd --query-driver runs the driver this way and reads standard error.
    "$tern" -E -v -x c /dev/null > out.txt 2> err.txt || { cat err.txt; fail "avr-tern -E -v"; }
    [ ! -s out.txt ] || [ -z "$(grep -v '^#' out.txt | tr -d '[:space:]')" ] ||
      { cat out.txt; fail "preprocessing /dev/null printed text"; }
    # The directories between the two marker lines, one a line, indented by one blank.
    dirs=$(sed -n '/^#include <\.\.\.> search starts here:$/,/^End of search list\.$/p' err.txt |
      sed '1d;$d')
    grep -q '^End of search list\.$' err.txt && [ -n "$dirs" ] ||
      { cat err.txt; fail "no include search list"; }
    found=
    while IFS= read -r line; do
      [[ "$line" == " /"* ]] || { cat err.txt; fail "not an indented absolute directory: '$line'"; }
      [ -d "${line# }" ] || { cat err.txt; fail "no such directory: ${line# }"; }
      [ -f "${line# }/avr/io.h" ] && found=${line# }
    done <<< "$dirs"
    [ -n "$found" ] || { cat err.txt; fail "the C library's headers (avr/io.h) are not on the list"; }
    # The same through clangd, which must find the device's registers in <avr/io.h>.
    command -v clangd > /dev/null || fail "clangd not found"
    {
      cat > main.c << 'EOF'
#include <avr/io.h>
#include <stdint.h>
int main(void) {
  uint8_t x = PORTB;
  DDRB = x;
  return 0;
}
EOF
      printf '[{"directory": "%s", "file": "main.c", "arguments": ["%s", "-mmcu=atmega328p", "-c", "main.c"]}]\n' \
        "$scratch" "$tern" > compile_commands.json
      timeout 120 clangd --check=main.c --query-driver="$tern" --compile-commands-dir="$scratch" \
        > clangd.log 2>&1 || { cat clangd.log; fail "clangd --check found problems"; }
      grep -q "got includes: .*$found" clangd.log ||
        { cat clangd.log; fail "clangd did not take the search list"; }
    }
    ;;
  ccache)
    command -v ccache > /dev/null || fail "ccache not found"
    export CCACHE_DIR=$scratch/cache CCACHE_CONFIGPATH=$scratch/ccache.conf
    # The check that README recommends: the driver's and its compiler proper's versions, and
    # the search list.
    export CCACHE_COMPILERCHECK="%compiler% -v -E -x c /dev/null"
    : > "$CCACHE_CONFIGPATH"
    # Built without the cache, then twice from clean through it (in the same directory: with
    # -g the directory is part of what the cache compares).
    controller fw "$tern"
    cp fw/controller.elf plain.elf
    controller fw "ccache $tern"
    cp fw/controller.elf cold.elf
    ccache -z > /dev/null
    start=$(date +%s%N)
    controller fw "ccache $tern"
    end=$(date +%s%N)
    ccache --print-stats > stats.txt
    stat() { awk -v k="$1" '$1 == k { print $2 }' stats.txt; }
    jobs=$(grep -c -- ' -c .*-o obj/.*\.o' fw/make.log)
    hits=$(($(stat direct_cache_hit) + $(stat preprocessed_cache_hit)))
    misses=$(stat cache_miss)
    echo "ccache: $hits hits of $jobs compilations, rebuild $(((end - start) / 1000000)) ms"
    [ "$jobs" -gt 0 ] && [ "$hits" = "$jobs" ] && [ "$misses" = 0 ] ||
      { cat stats.txt; fail "the rebuild was not all cache hits"; }
    for image in plain.elf cold.elf; do
      cmp $image fw/controller.elf || fail "the image from the cache differs from $image"
    done
    ;;
  distcc)
    for p in distcc distccd; do command -v $p > /dev/null || fail "$p not found"; done
    export DISTCC_DIR=$scratch/distcc-client
    mkdir -p "$DISTCC_DIR"
    # The server's whitelist: the driver alone.
    echo "$tern" > cmdlist
    # A port nothing listens on, a server on it (on 127.0.0.1 only, for at most five minutes);
    # a port taken in between makes the server exit, and the next one is tried.
    server=
    for port in $(shuf -i 20000-60000 -n 20); do
      (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null && continue
      : > distccd.log
      chmod 666 distccd.log
      DISTCC_CMDLIST=$scratch/cmdlist \
        timeout 300 distccd --no-detach --daemon --allow 127.0.0.1 --listen 127.0.0.1 \
        --port "$port" --jobs 4 --log-file "$scratch/distccd.log" --log-level info &
      server=$!
      trap 'kill $server 2> /dev/null; wait $server 2> /dev/null' EXIT
      for _ in $(seq 100); do
        grep -q 'daemon started' distccd.log && break 2
        kill -0 $server 2> /dev/null || break
        sleep 0.05
      done
      kill $server 2> /dev/null
      wait $server 2> /dev/null
      server=
    done
    [ -n "$server" ] || { cat distccd.log; fail "no distccd started"; }
    export DISTCC_HOSTS=127.0.0.1:$port/4 DISTCC_FALLBACK=0 DISTCC_SKIP_LOCAL_RETRY=1

    # The controller with its makefile (in parallel), and the other examples file by file;
    # distcc sends C files to the server, assembler files (.S) it assembles here.
    controller local "$tern" CFLAGS="$controller_cflags"
    controller remote "distcc $tern" -j4 CFLAGS="$controller_cflags"
    jobs=$(grep -c -- ' -c .*-o obj/.*\.o' remote/make.log)
    examples=$src/examples
    flags=(-mmcu=atmega328p -Os -I"$examples/common")
    for kind in local remote; do
      cc=("$tern")
      [ $kind = remote ] && cc=(distcc "$tern")
      mkdir -p $kind/others
      for f in hello/hello.c blink/blink.c multifile/main.c multifile/table.c \
        multifile/checksum.S; do
        o=$kind/others/$(basename "$f").o
        logged $kind/others/compile.log "${cc[@]}" "${flags[@]}" -c "$examples/$f" -o "$o"
        [ $kind = remote ] && [[ $f == *.c ]] && jobs=$((jobs + 1))
      done
      for image in hello blink; do
        logged $kind/others/link.log "$tern" -mmcu=atmega328p -o $kind/others/$image.elf \
          $kind/others/$image.c.o
      done
      logged $kind/others/link.log "$tern" -mmcu=atmega328p -o $kind/others/multi.elf \
        $kind/others/{main.c,table.c,checksum.S}.o
    done
    for image in controller.elf others/hello.elf others/blink.elf others/multi.elf; do
      cmp local/$image remote/$image || fail "$image differs when compiled by the server"
    done
    remote_jobs=$(grep -c 'COMPILE_OK' distccd.log)
    echo "distcc: $remote_jobs of $jobs compilations ran on the server"
    [ "$remote_jobs" = "$jobs" ] || { cat distccd.log; fail "not every compilation ran on the server"; }
    [ "$(grep -c 'dcc_job_summary' distccd.log)" = "$remote_jobs" ] ||
      { cat distccd.log; fail "a job on the server failed"; }
    ;;
  package)
    build=$4
    for p in cpack dpkg-deb; do command -v $p > /dev/null || fail "$p not found"; done
    logged cpack.log cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg"
    debs=(pkg/*.deb)
    [ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { cat cpack.log; fail "no package made"; }
    deb=${debs[0]}
    echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
    [ "$(dpkg-deb -f "$deb" Package)" = tern ] || fail "the package is not named tern"
    # Every package it depends on is one that is installed here, where the tests ran.
    depends=$(dpkg-deb -f "$deb" Depends)
    for p in libllvm19 libclang-cpp19 libclang-common-19-dev llvm-19 binutils-avr; do
      grep -qw -- "$p" <<< "$depends" || fail "the package does not depend on $p: $depends"
    done
    for p in ${depends//,/ }; do
      dpkg -s "$p" > /dev/null 2>&1 || fail "dependency $p is no installed package"
    done
    # No maintainer scripts: removing the package removes its files and nothing else.
    dpkg-deb -e "$deb" control
    for s in preinst postinst prerm postrm; do
      [ ! -e control/$s ] || fail "the package has a $s script"
    done
    dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./$' | grep -v '^\./usr/' &&
      fail "files outside /usr"
    dpkg-deb -x "$deb" root
    tern=$scratch/root/usr/bin/avr-tern
    [ -x "$tern" ] || fail "no usr/bin/avr-tern in the package"
    MANWIDTH=80 man -l root/usr/share/man/man1/avr-tern.1 > man.txt 2> man.err &&
      grep -q 'avr-tern - C and C++ compiler driver' man.txt || { cat man.err; fail "no man page"; }
    logged build.log "$tern" -mmcu=atmega328p -Os -o hello.elf "$src/examples/hello/hello.c"
    expect "$(simulate atmega328p 16000000 hello.elf)" "hello, world.." \
      "40 + 2 = 42, 100000 / 7 = 14285.."
    # As root, on a machine with no tern installed: the package installs, puts the driver on
    # the PATH, builds and runs the example from there, and removes every file it brought.
    if [ "$(id -u)" != 0 ] || dpkg -s tern > /dev/null 2>&1 || [ -e /usr/bin/avr-tern ]; then
      echo "not installed for real: not root, or a tern is installed already"
      exit 0
    fi
    trap 'dpkg -r tern > /dev/null 2>&1' EXIT
    logged install.log dpkg -i "$deb"
    [ "$(PATH=/usr/bin:/bin command -v avr-tern)" = /usr/bin/avr-tern ] ||
      fail "the installed driver is not on the PATH"
    dpkg -L tern | while read -r f; do [ -d "$f" ] || echo "$f"; done > installed.txt
    logged build-installed.log env PATH=/usr/bin:/bin avr-tern -mmcu=atmega328p -Os \
      -o hello-installed.elf "$src/examples/hello/hello.c"
    expect "$(simulate atmega328p 16000000 hello-installed.elf)" "hello, world.."
    logged remove.log dpkg -r tern
    trap - EXIT
    while read -r f; do
      [ ! -e "$f" ] && [ ! -L "$f" ] || fail "removing the package left $f"
    done < installed.txt
    echo "installed $(wc -l < installed.txt) files, ran the example, removed them all"
    ;;
  *)
    fail "unknown test $what"
    ;;
esac
echo "PASSED: $what"
