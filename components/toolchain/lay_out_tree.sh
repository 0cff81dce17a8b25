#!/bin/bash
# Lays out an installation tree of the toolchain around the driver:
#   ROOT/bin/avr-tern                       the driver
#   ROOT/libexec/tern/avr/4.1.2/            front1, front1plus (a link to front1, which compiles
#                                           C++ under that name), gather2 (a link to front1, the
#                                           link step of -flto links), as, and ld (a link to
#                                           the packaged linker)
#   ROOT/lib/tern/avr/4.1.2/device-table    the device table (add_devices.sh), for front1 and as
#   ROOT/lib/tern/avr/4.1.2/include/        corrected copies of a few C library headers, and
#                                           the freestanding C++ headers (<new>, <cstdint>...)
#   ROOT/lib/tern/avr/specs                 the specs additions and corrections, generated
#                                           from the device table
#   ROOT/avr/bin/                           ld and ar (links to the packaged tools)
#   ROOT/avr/include, ROOT/avr/lib          the C library (headers, start files, libraries),
#                                           with start files also under the names the
#                                           driver's specs look for, and libc.a without its
#                                           exit (libtern has the one the program needs)
# libtern.a is built into ROOT/lib/tern/avr/4.1.2/<variant>/ afterwards, with this tree's driver.
#
# usage: lay_out_tree.sh --root DIR --driver FILE --front1 FILE --as FILE --ld FILE --ar FILE
#                        --c-library DIR (the unpacked package's usr/lib/avr) --specs-in FILE
#                        --device-table FILE (made by add_devices.sh) --variants FILE (made by
#                        device_facts.sh)
#                        --cxx-headers DIR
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
    --device-table) device_table=$2 ;;
    --variants) variants=$2 ;;
    --cxx-headers) cxx_headers=$2 ;;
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
ln -sfn front1 "$libexec/front1plus"
ln -sfn front1 "$libexec/gather2"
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
# libtern's exit runs the program's .fini sections (destructors, atexit functions) before it
# halts; the C library's own exit.o stops at once (cli, then _exit) and defines exit again, so a
# "-lc" of the user's, which the linker reads before libtern, would bring it in beside
# libtern's: "multiple definition of 'exit'". The installed copies leave it out, so that -lc
# anywhere on the command line links the same program as without it.
for archive in "$tooldir"/lib/libc.a "$tooldir"/lib/*/libc.a "$tooldir"/lib/*/*/libc.a; do
  [ -f "$archive" ] || continue
  if "$archiver" t "$archive" | grep -qx exit.o; then
    "$archiver" d "$archive" exit.o
  fi
done
# Corrected copies of the headers LLVM cannot take as they are, searched before the library's.
"$(dirname "$0")/fix_headers.sh" "$tooldir/include" "$compiler/include"
# The C++ headers that the C library does not have, in the same directory.
install -m 644 "$cxx_headers"/* "$compiler/include/"

# The start-file name of every device of the table, as "DEVICE NAME NAMED" lines: NAMED is
# "yes" when the driver's own specs name the device (their crt_hostkit), and NAME is then
# theirs. A device they do not name is spelled as they spell the device nearest to it in
# name, the one sharing the longest beginning with it (atmega328p after atmega32, crtm32.o:
# crtm328p.o); among equally near ones the spelling that shortens least, so that a device
# like none of them (ata5272) keeps the C library's own name, crtata5272.o.
start_file_names() {
  "$driver" -dumpspecs | sed -n '/^\*crt_hostkit:/{n;p}' | grep -o '%{[^}]*}' |
    sed -n 's/^%{\([^:]*\):\(.*\)%s}$/\1 \2/p' |
    awk -v table="$device_table" '
      function same_end(a, b,   n) {
        while (n < length(a) && n < length(b) &&
               substr(a, length(a) - n, 1) == substr(b, length(b) - n, 1)) n++
        return n
      }
      function same_start(a, b,   n) {
        while (n < length(a) && n < length(b) && substr(a, n + 1, 1) == substr(b, n + 1, 1)) n++
        return n
      }
      # Each device alternative of the built-in entries: its name is DROP + REST, the start
      # file "crt" KEEP REST ".o".
      {
        k = split($1, alternatives, "|")
        for (i = 1; i <= k; i++) {
          if (alternatives[i] !~ /^mmcu=/ || alternatives[i] ~ /^mmcu=avr/) continue
          device = substr(alternatives[i], 6)
          stem = substr($2, 4, length($2) - 5)
          rest = same_end(device, stem)
          n++
          names[n] = device
          drop[n] = substr(device, 1, length(device) - rest)
          keep[n] = substr(stem, 1, length(stem) - rest)
          named[device] = $2
        }
      }
      END {
        while ((getline line < table) > 0) {
          if (line ~ /^#/) continue
          split(line, f, " ")
          if (f[1] in named) { print f[1], named[f[1]], "yes"; continue }
          best = -1
          for (i = 1; i <= n; i++) {
            if (substr(f[1], 1, length(drop[i])) != drop[i]) continue
            near = same_start(f[1], names[i])
            if (near > best || (near == best && length(drop[i]) < length(drop[choice]))) {
              best = near
              choice = i
            }
          }
          print f[1], "crt" keep[choice] substr(f[1], length(drop[choice]) + 1) ".o", "no"
        }
      }'
}
declare -A start_file builtin_named
while read -r device name named; do
  start_file[$device]=$name
  builtin_named[$device]=$named
done < <(start_file_names)

# The data start each linker emulation assumes.
declare -A default_data_start
default_data_origin() {
  "$linker" -m "$1" --verbose |
    sed -n 's/.*__DATA_REGION_ORIGIN__ : \(0x[0-9a-fA-F]*\);.*/\1/p'
}

# Start files under the names the specs use, beside the C library's own; links made by an
# earlier layout go first. A name that is already a file of the C library's is another
# device's start file.
find "$tooldir/lib" -type l -delete
link_spec="%{!mmcu*:-m avr2}%{mmcu=avr1:-m avr1}"
start_files=""
device_libraries=""
matches=""
while read -r device family dir flash ram_start _ _ base; do
  name=${start_file[$device]}
  if [ "$name" != "crt$base.o" ]; then
    if [ -e "$tooldir/lib/$dir/$name" ]; then
      echo "lay_out_tree.sh: the start file $name of $device is there already," \
        "in $dir: $(readlink -f "$tooldir/lib/$dir/$name")" >&2
      exit 1
    fi
    ln -s "crt$base.o" "$tooldir/lib/$dir/$name"
  fi
  [ "${builtin_named[$device]}" = yes ] || start_files+=" %{mmcu=$device:$name%s}"
  [ "$family" = avr1 ] || device_libraries+=" %{mmcu=$device:-l$base}"

  [ -n "${default_data_start[$family]:-}" ] ||
    default_data_start[$family]=$(default_data_origin "$family")
  link="-m $family"
  if [ $((0x800000 + ram_start)) != $((default_data_start[$family])) ]; then
    link+=" -Tdata $(printf '0x%x' $((0x800000 + ram_start)))"
  fi
  link_spec+="%{mmcu=$device:$link --defsym __TEXT_REGION_LENGTH__=$flash}"
  if [ "$dir" != . ]; then
    switch=$(awk -v dir="$dir" '$1 == dir { print $3 }' "$variants")
    matches+="mmcu=$device $switch;"
  fi
done < <(grep -v '^#' "$device_table")

# The library variants: every directory is chosen by its switch alone; the top directory is
# the one of the default switch, when no other is in effect.
select=""
options=""
while read -r dir family switch; do
  words=""
  while read -r _ _ other; do
    if [ "$other" = "$switch" ] && [ "$dir" != . ]; then words+=" $other"; else words+=" !$other"; fi
  done < <(grep -v '^#' "$variants")
  select+="$dir$words;"
  options+="${options:+/}$switch"
  # The families themselves, as -mmcu= values.
  case "$switch" in
    *-tiny-stack) ;;
    *)
      matches+="mmcu=$family $switch;"
      link_spec+="%{mmcu=$family:-m $family}"
      ;;
  esac
done < <(grep '^\. ' "$variants"; grep -v '^#\|^\. ' "$variants")

install -m 644 "$device_table" "$compiler/device-table"
specs=$root/lib/tern/avr/specs
sed -e "s|@LINK@|$link_spec|" -e "s|@START_FILES@|${start_files# }|" \
  -e "s|@DEVICE_LIBRARIES@|${device_libraries# }|" -e "s|@MULTILIB@|$select|" \
  -e "s|@MULTILIB_MATCHES@|$matches|" -e "s|@MULTILIB_OPTIONS@|$options|" \
  "$specs_in" > "$specs.new"
mv "$specs.new" "$specs"
