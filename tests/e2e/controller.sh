#!/bin/bash
# The controller firmware of examples/controller, built with its own makefile and the installed
# avr-tern, run in the simulator with a session of commands typed into its serial port.
#   controller.sh TEST SOURCE_DIR WORK_DIR
# TEST: session   what the firmware prints, against the same modules built for the host and
#                 against values known independently (check values of the CRCs, ...)
#       session-lto the same session, built with -flto: the same output from a smaller image
#       rebuild   after a header changes, make rebuilds exactly the objects that include it
set -uo pipefail

what=$1
src=$2
work=$3
tern=$work/install/bin/avr-tern
here=$src/tests/e2e/controller

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

[ -x "$tern" ] || fail "no installed driver at $tern"
scratch=$work/controller-$what
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$src/examples/controller" "$scratch/fw"
cd "$scratch/fw" || exit 1
make clean > /dev/null

cc=$tern
build() {  # build LOG: the firmware with its makefile, without a warning
  make CC="$cc" > "$1" 2>&1 || { cat "$1"; fail "make CC=$cc"; }
  if grep -q -E '(warning|error):' "$1"; then
    cat "$1"
    fail "make CC=$cc printed diagnostics"
  fi
}

text_size() {  # text_size ELF: the bytes of flash the image takes
  avr-size "$1" | awk 'NR == 2 { print $1 + $2 }'
}

case "$what" in
  session|session-lto)
    if [ "$what" = session-lto ]; then
      # The objects carry the program's IR; the link optimises them as one program.
      build plain.log
      plain_size=$(text_size controller.elf)
      make clean > /dev/null
      cc="$tern -flto"
      build make.log
      avr-readelf -S obj/main.o | grep -q '\.llvm\.lto' || fail "obj/main.o carries no IR"
      lto_size=$(text_size controller.elf)
      echo "flash: $plain_size bytes without -flto, $lto_size with"
      [ "$lto_size" -lt "$plain_size" ] || fail "-flto did not make the image smaller"
    else
      build make.log
    fi
    [ -s controller.elf ] || fail "no controller.elf"
    if command -v avr-objcopy > /dev/null; then
      head -n 1 controller.hex | grep -q '^:' || fail "controller.hex is not Intel hex"
    fi
    grep -q 'crc16_ccitt_update' obj/crc.lst || fail "obj/crc.lst holds no listing of crc.c"
    # The same commands on the host, from the portable modules.
    hostcc=$(command -v cc || command -v clang) || fail "no C compiler for the host"
    make host HOSTCC="$hostcc" > host.log 2>&1 || { cat host.log; fail "make host"; }

    # The session: the bytes go into UART 0's receiver through a VCD file, 20 ms between
    # lines. It ends with a restart through the watchdog, after which the firmware runs its
    # self-test from the saved settings and stops; the simulator then exits.
    awk -v GAP_MS=20 -f "$here/uart_input.awk" "$here/session.txt" > session.vcd
    timeout 120 simavr -m atmega328p -f 16000000 -i session.vcd controller.elf \
      > sim.stdout 2> sim.stderr
    # simavr prints each UART line when it sees "\n", control characters as ".": every line
    # of the firmware ends in "\r\n", shown as "..".
    tr -d '\000' < sim.stderr | sed 's/\x1b\[[0-9;]*m//g; s/\.\.$//' > device.txt
    grep -v '^@wait' "$here/session.txt" | ./host/ctl-host > host.txt ||
      fail "the host build failed on the session"

    expect() {  # expect LINE...: lines the firmware must have printed
      for line in "$@"; do
        grep -qxF -- "$line" device.txt || { cat device.txt; fail "expected the line: $line"; }
      done
    }
    # Check values of the CRCs and sums ("123456789" and others), sqrt(2), sin(pi/6),
    # 3-4-5, statistics of 3 1 4 1 5 9 2 6 5 3 (mean 3.9, variance 54.9 / 9, rms sqrt(20.7)),
    # the ring of 15 usable slots that takes one byte back after every three (10 bytes: 7
    # left; 40 bytes: full from the 8th group on, two of three refused in the six groups
    # after it), and the thermistor table's own entry for 25 degrees (the Beta equation: 24.96 at 512).
    expect "crc16    29b1" "xmodem   31c3" "crc8     a1" "crc32    cbf43926" \
      "adler    091e01de" "crc32    0d4a1185" "fletcher c8f0" \
      "= 14.00000" "= 1.41421" "= 0.50000" "= 5.00000" "= 16.00000" \
      "= 375.00000" "= 1.50000" \
      "stats: n 10 sum 39 min 1 max 9" "stats: mean 3.900 median 3.5 stddev 2.470 rms 4.550" \
      "stats: n 14 sum 960 min -100 max 1000" \
      "ring: size 15 used 7 peak 7 drops 0 total 10" "ring: size 15 used 15 peak 15 drops 12 total 28" \
      "ntc  512: table 25.0, beta 24.96" "ntc 1023: table -20.0 (clipped), beta none" \
      "error: value out of range '500'" "error: no parameter 'nosuch'" \
      "error: unknown command 'bogus' (try help)" "error: unclosed quote" \
      "error: not enough operands at '+'" "error: outside the operator's domain at 'sqrt'" \
      "error: '40000': out of range"
    # The machine's own lines: nothing lost on the serial line (the session waits until the
    # firmware has caught up before it asks; the line itself is the last byte counted),
    # the restart was the
    # watchdog's, the settings came back from the EEPROM, and the self-test stopped it.
    received=$(awk '/^@wait/ { next } { n += length($0) + 1 } /^uart$/ { print n; exit }' \
      "$here/session.txt")
    grep -qx "sys: rx $received bytes, peak [0-9]* of 255, dropped 0, frame errors 0" \
      device.txt || { grep '^sys:' device.txt; fail "the firmware did not get all $received bytes"; }
    expect "sys: reset by power-on (flags 01), watchdog resets 0" \
      "sys: reset by watchdog (flags 08), watchdog resets 1" \
      "settings: loaded from the EEPROM" "kp = 3.5" "selftest passed, stopping"

    # Everything else, line by line, as the host prints it.
    grep -v -e '^sys:' -e '^$' device.txt > device.cmp
    grep -v -e '^sys:' -e '^$' host.txt > host.cmp
    awk -f "$here/compare.awk" device.cmp host.cmp || fail "the firmware and the host differ"
    ;;
  rebuild)
    # Which objects a changed header must rebuild, from the includes of the sources:
    # ringbuf.h directly and through uart.h; crc.h directly only.
    build first.log
    touch -d '2001-01-01' ./*.c ./*.h
    touch -d '2001-01-02' obj/*.o obj/*.d controller.*
    make CC="$tern" -q || fail "make finds work to do in an up-to-date tree"
    rebuilt() {  # rebuilt HEADER: the objects that make rebuilds after HEADER changed
      touch "$1"
      make CC="$tern" > rebuild.log 2>&1 || { cat rebuild.log; fail "make after touching $1"; }
      sed -n 's/.* -o obj\/\([a-z_]*\)\.o .*/\1/p' rebuild.log | sort | tr '\n' ' '
      touch -d '2001-01-01' "$1"
      touch -d '2001-01-02' obj/*.o obj/*.d controller.*
    }
    for c in "ringbuf.h|commands main ringbuf uart " "crc.h|commands crc params " \
             "pid.h|commands pid " "config.h|calc commands main pid shell stats timer uart "; do
      header=${c%%|*}
      want=${c#*|}
      got=$(rebuilt "$header")
      [ "$got" = "$want" ] || fail "after touching $header make rebuilt '$got', not '$want'"
      grep -q -- '-o controller.elf' rebuild.log || fail "controller.elf not relinked"
    done
    ;;
  *)
    fail "unknown test $what"
    ;;
esac
echo "PASSED: controller-$what"
