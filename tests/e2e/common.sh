# Shell helpers shared by the end-to-end test scripts (sourced, not run).

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# simulate DEVICE FREQUENCY ELF: the simulator's output, ended by the program's exit.
simulate() {
  timeout 120 simavr -m "$1" -f "$2" "$3" 2>&1 | tr -d '\000' | sed 's/\x1b\[[0-9;]*m//g'
}

expect() {  # expect OUTPUT LINE...
  local out=$1
  shift
  for line in "$@"; do
    grep -qxF -- "$line" <<< "$out" || { echo "$out"; fail "expected the line: $line"; }
  done
}
