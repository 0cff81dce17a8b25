#!/usr/bin/env bash
# The folders below driver/ work on their own state and never include a header of driver/:
# reports every such include under SOURCE_DIR and fails when there is one.
#   check_includes.sh SOURCE_DIR    checks the tree
#   check_includes.sh --self-test   checks that an include of each kind in each folder is found
set -euo pipefail

# The folders that must not include driver/ headers.
lower_layers=(support tempfiles exec paths options)

# An include of driver/... in either form, also through "../".
driver_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*driver/'

# Prints every include of driver/ in the lower folders of root; fails when there is one, or when
# a folder is missing.
check_tree() {
  local root=$1 found=0 dir
  for dir in "${lower_layers[@]}"; do
    if [ ! -d "$root/$dir" ]; then
      echo "check_includes.sh: no folder $dir/ in $root" >&2
      found=1
    elif grep -rnE "$driver_include" "$root/$dir"; then
      found=1
    fi
  done
  if [ "$found" != 0 ]; then
    echo "check_includes.sh: a folder below driver/ includes a driver/ header (or is missing)" >&2
    return 1
  fi
}

self_test() {
  local tree status=0 dir include reported
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' RETURN
  for dir in "${lower_layers[@]}"; do
    mkdir -p "$tree/$dir"
    echo '#include "support/host.h"' >"$tree/$dir/clean.cc"
  done
  check_tree "$tree" >/dev/null || { echo "a clean tree fails" >&2; status=1; }
  for dir in "${lower_layers[@]}"; do
    for include in '#include "driver/context.h"' '  #  include <driver/run.h>' \
      '#include "../driver/multilib.h"'; do
      echo "$include" >"$tree/$dir/bad.h"
      reported=$(check_tree "$tree" 2>/dev/null) && reported=
      if ! grep -q "^$tree/$dir/bad.h:1:" <<<"$reported"; then
        echo "not found: '$include' in $dir/" >&2
        status=1
      fi
      rm "$tree/$dir/bad.h"
    done
  done
  rm -r "${tree:?}/${lower_layers[0]}"
  check_tree "$tree" >/dev/null 2>&1 && { echo "a missing folder passes" >&2; status=1; }
  return $status
}

case "${1:-}" in
--self-test) self_test ;;
"") echo "usage: check_includes.sh SOURCE_DIR | --self-test" >&2; exit 2 ;;
*) check_tree "$1" ;;
esac
