#!/bin/bash
# Fetches the source of LLVM's AVR target and of the few clang files that we compile with our
# fixes (components/frontend), exactly the version of the installed LLVM and clang libraries,
# from the Debian source package the machine's package lists name, and unpacks only those.
#   fetch_source.sh OUT_DIR VERSION [TARBALL] [MEMBER...]
# OUT_DIR receives llvm/lib/Target/AVR/ and each MEMBER (a path or a tar wildcard inside the
# source tree, such as clang/lib/Sema/SemaExpr.cpp). VERSION is the Debian version of
# llvm-19-dev; the source package of the same version holds the same code. With TARBALL (an
# .orig.tar.xz already at hand; an empty word for none) nothing is downloaded. The machine's own
# apt configuration is not changed: the source entries live in a private directory that is
# removed afterwards.
set -euo pipefail
out=$1
version=$2
tarball=${3:-}
shift $(($# < 3 ? $# : 3))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "$tarball" ]; then
  mkdir -p "$work/etc/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial"
  # The same registries as the machine's binary packages, as source entries.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$work/etc/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$work/etc/sources.list"
  else
    : >"$work/etc/sources.list"
  fi
  apt_opts=(-o Dir::Etc::SourceList="$work/etc/sources.list"
    -o Dir::Etc::SourceParts="$work/etc/sources.list.d"
    -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache"
    -o APT::Sandbox::User=root -qq)
  apt-get "${apt_opts[@]}" update >/dev/null
  (cd "$work" && apt-get "${apt_opts[@]}" source --download-only "llvm-toolchain-19=$version") >/dev/null ||
    { echo "cannot download the source of llvm-toolchain-19 $version" >&2; exit 1; }
  tarball=$(ls "$work"/llvm-toolchain-19_*.orig.tar.xz)
fi

# One pass over the tarball for everything.
members=('*/llvm/lib/Target/AVR/*')
for m in "$@"; do
  members+=("*/$m")
done
mkdir -p "$work/unpacked"
tar -xJf "$tarball" -C "$work/unpacked" --wildcards "${members[@]}"
top=$(ls "$work/unpacked")
rm -rf "$out"
mkdir -p "$(dirname "$out")"
mv "$work/unpacked/$top" "$out"
