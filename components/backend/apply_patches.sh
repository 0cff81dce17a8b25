#!/bin/bash
# Makes the source tree that is compiled: a fresh copy of the fetched AVR target with our
# fixes applied in order. A patch that does not apply cleanly stops the build.
#   apply_patches.sh PRISTINE_DIR OUT_DIR [PATCH...]
set -euo pipefail
pristine=$1
out=$2
shift 2
rm -rf "$out.new"
cp -R "$pristine" "$out.new"
for p in "$@"; do
  patch -s -p1 -d "$out.new" --no-backup-if-mismatch -F0 -i "$p" ||
    { echo "patch does not apply: $p" >&2; exit 1; }
done
rm -rf "$out"
mv "$out.new" "$out"
