#!/bin/bash
# Lays out an installation tree of the toolchain around the driver:
#   ROOT/bin/avr-tern                       the driver
#   ROOT/libexec/tern/avr/4.1.2/            front1, as, and ld (a link to the packaged linker)
#   ROOT/lib/tern/avr/4.1.2/device-table    device -> architecture family, for front1 and as
#   ROOT/lib/tern/avr/4.1.2/include/        corrected copies of a few C library headers
#   ROOT/lib/tern/avr/specs                 the specs additions for the newer devices
#   ROOT/avr/bin/                           ld and ar (links to the packaged tools)
#   ROOT/avr/include, ROOT/avr/lib          the C library (headers, start files, libraries),
#                                           with start files and device libraries also under
#                                           the names and in the variant directories the
#                                           driver's specs look for
# libtern.a is built into ROOT/lib/tern/avr/4.1.2/<variant>/ afterwards, with this tree's driver.
#
# usage: lay_out_tree.sh --root DIR --driver FILE --front1 FILE --as FILE --ld FILE --ar FILE
#                        --c-library DIR (the unpacked package's usr/lib/avr) --specs-in FILE
set -euo pipefail

version=4.1.2
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=$2 ;;
    --driver) driver=$2 ;;
    --front1) front1=$2 ;;
    --as) assembler=$2 ;;
    --ld) linker=$2 ;;
    --ar) archiver=$2 ;;
    --c-library) clib=$2 ;;
    --specs-in) specs_in=$2 ;;
    *) echo "lay_out_tree.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

libexec=$root/libexec/tern/avr/$version
compiler=$root/lib/tern/avr/$version
tooldir=$root/avr
mkdir -p "$root/bin" "$libexec" "$compiler" "$tooldir/bin" "$tooldir/lib" "$tooldir/include"

# The programs are copied, not linked: front1 and as find the installation from where they are.
install -m 755 "$driver" "$root/bin/avr-tern"
install -m 755 "$front1" "$libexec/front1"
install -m 755 "$assembler" "$libexec/as"
ln -sfn "$linker" "$libexec/ld"
ln -sfn "$linker" "$tooldir/bin/ld"
ln -sfn "$archiver" "$tooldir/bin/ar"

# The C library, once per version of the package.
stamp=$tooldir/lib/.c-library-source
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$clib" ]; then
  rm -rf "$tooldir/include" "$tooldir/lib"
  mkdir -p "$tooldir/lib"
  cp -a "$clib/include" "$tooldir/include"
  cp -a "$clib/lib/." "$tooldir/lib/"
  echo "$clib" > "$stamp"
fi
# Corrected copies of the headers LLVM cannot take as they are, searched before the library's.
"$(dirname "$0")/fix_headers.sh" "$tooldir/include" "$compiler/include"

# Library variant of the driver for each device it maps (the built-in matches and the added
# devices of the specs file); every other device uses the top directory.
declare -A variant
for d in atmega103 atmega603 at43usb320 at43usb355 at90usb82 at90usb162 at76c711; do variant[$d]=avr3; done
for d in atmega48 atmega8 atmega8515 atmega8535 atmega88 atmega8hva at90pwm1 at90pwm2 at90pwm3 \
         atmega48p atmega48pa atmega88p atmega88pa; do variant[$d]=avr4; done
for d in atmega16 atmega161 atmega162 atmega163 atmega164p atmega165 atmega165p atmega168 \
         atmega169 atmega169p atmega32 atmega323 atmega324p atmega325 atmega325p atmega3250 \
         atmega3250p atmega329 atmega329p atmega3290 atmega3290p atmega406 atmega64 atmega640 \
         atmega644 atmega644p atmega645 atmega6450 atmega649 atmega6490 atmega128 atmega1280 \
         atmega1281 atmega16hva at90can32 at90can64 at90can128 at90usb646 at90usb647 \
         at90usb1286 at90usb1287 at94k \
         atmega168p atmega168pa atmega328 atmega328p atmega644pa atmega1284 atmega1284p \
         atmega16u4 atmega32u4; do variant[$d]=avr5; done
for d in atmega2560 atmega2561; do variant[$d]=avr6; done
builtin_matches=(atmega103:avr3 atmega603:avr3 at43usb320:avr3 at43usb355:avr3 at90usb82:avr3
  at90usb162:avr3 at76c711:avr3 atmega48:avr4 atmega8:avr4 atmega8515:avr4 atmega8535:avr4
  atmega88:avr4 atmega8hva:avr4 at90pwm1:avr4 at90pwm2:avr4 at90pwm3:avr4 atmega16:avr5
  atmega161:avr5 atmega162:avr5 atmega163:avr5 atmega164p:avr5 atmega165:avr5 atmega165p:avr5
  atmega168:avr5 atmega169:avr5 atmega169p:avr5 atmega32:avr5 atmega323:avr5 atmega324p:avr5
  atmega325:avr5 atmega325p:avr5 atmega3250:avr5 atmega3250p:avr5 atmega329:avr5
  atmega329p:avr5 atmega3290:avr5 atmega3290p:avr5 atmega406:avr5 atmega64:avr5 atmega640:avr5
  atmega644:avr5 atmega644p:avr5 atmega645:avr5 atmega6450:avr5 atmega649:avr5 atmega6490:avr5
  atmega128:avr5 atmega1280:avr5 atmega1281:avr5 atmega16hva:avr5 at90can32:avr5
  at90can64:avr5 at90can128:avr5 at90usb646:avr5 at90usb647:avr5 at90usb1286:avr5
  at90usb1287:avr5 at94k:avr5 atmega2560:avr6 atmega2561:avr6 avr2:avr2 avr3:avr3 avr4:avr4
  avr5:avr5 avr6:avr6)
added_matches=(atmega48p:avr4 atmega48pa:avr4 atmega88p:avr4 atmega88pa:avr4 atmega168p:avr5
  atmega168pa:avr5 atmega328:avr5 atmega328p:avr5 atmega644pa:avr5 atmega1284:avr5
  atmega1284p:avr5 atmega16u4:avr5 atmega32u4:avr5)

# The start-file name the driver's specs use for a device ("" when they name none).
start_file_name() {
  case "$1" in
    atmega*) echo "crtm${1#atmega}.o" ;;
    attiny*) echo "crttn${1#attiny}.o" ;;
    at90s*) echo "crts${1#at90s}.o" ;;
    at90can*) echo "crtcan${1#at90can}.o" ;;
    at90usb*) echo "crtusb${1#at90usb}.o" ;;
    at90pwm*) echo "crt90pwm${1#at90pwm}.o" ;;
    at90c*) echo "crtc${1#at90c}.o" ;;
    at86rf*) echo "crt86${1#at86rf}.o" ;;
    at43usb*) echo "crt43${1#at43usb}.o" ;;
    at76c*) echo "crt76${1#at76c}.o" ;;
    at94k) echo "crtat94k.o" ;;
    *) echo "" ;;
  esac
}

# Relative path from directory $1 to file $2, both relative to the library directory.
relative() {
  if [ "$1" = . ]; then echo "$2"; else echo "../$2"; fi
}

table=$compiler/device-table
device_libraries=""
{
  echo "# device family: the architecture family of each device of the C library"
  for crt in "$tooldir"/lib/crt*.o "$tooldir"/lib/*/crt*.o; do
    # Only the package's own start files: not the links made below, not the variants for
    # devices with an 8-bit stack pointer.
    [ -f "$crt" ] && [ ! -L "$crt" ] || continue
    dir=$(dirname "${crt#$tooldir/lib/}")
    [ "$dir" != tiny-stack ] || continue
    device=$(basename "$crt" .o)
    device=${device#crt}
    if [ "$dir" = . ]; then
      case "$device" in
        at90s1200|attiny11|attiny12|attiny15|attiny28) family=avr1 ;;
        *) family=avr2 ;;
      esac
    else
      family=$dir
    fi
    echo "$device $family"

    target=${variant[$device]:-.}
    name=$(start_file_name "$device")
    if [ -n "$name" ] && { [ "$name" != "crt$device.o" ] || [ "$target" != "$dir" ]; }; then
      mkdir -p "$tooldir/lib/$target"
      ln -sfn "$(relative "$target" "$dir/crt$device.o")" "$tooldir/lib/$target/$name"
    fi
    if [ -e "$tooldir/lib/$dir/lib$device.a" ]; then
      if [ "$target" != "$dir" ]; then
        ln -sfn "$(relative "$target" "$dir/lib$device.a")" "$tooldir/lib/$target/lib$device.a"
      fi
      case "$device" in
        at90s1*|attiny11|attiny12|attiny15|attiny28) ;;
        *) device_libraries+=" %{mmcu=$device:-l$device}" ;;
      esac
    fi
  done
} > "$table.new"
mv "$table.new" "$table"

matches=""
for m in "${builtin_matches[@]}" "${added_matches[@]}"; do
  matches+="mmcu=${m%%:*} mmcu=${m##*:};"
done
specs=$root/lib/tern/avr/specs
sed -e "s|@DEVICE_LIBRARIES@|${device_libraries# }|" -e "s|@MULTILIB_MATCHES@|$matches|" \
  "$specs_in" > "$specs.new"
mv "$specs.new" "$specs"
