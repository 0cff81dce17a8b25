#!/bin/bash
# Unpacks a Debian package's files into a directory, without installing it: the packages of
# AVR projects (the Arduino core, its Makefile system) depend on another AVR compiler, so they
# are only downloaded (apt-get download) and unpacked (dpkg -x). A second call with the same
# package and directory does nothing.
#   unpack_package.sh PACKAGE OUT_DIR      the package's files end up under OUT_DIR/usr/...
set -euo pipefail
package=$1
out=$2

stamp=$out/.unpacked-$package
[ -f "$stamp" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download -qq "$package" >/dev/null 2>&1) ||
  { echo "cannot download the package $package (apt-get download)" >&2; exit 1; }
mkdir -p "$out"
for deb in "$work"/*.deb; do
  dpkg -x "$deb" "$out"
done
touch "$stamp"
