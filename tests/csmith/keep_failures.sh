#!/bin/bash
# Runs the Csmith differential test and keeps every failing program, so that each fault can
# become a regression test:
#   keep_failures.sh [-n COUNT] [-f FIRST_SEED] [-r] [-t SECONDS] TERN OUT_DIR
# OUT_DIR/seed-N/ gets program.c (it includes "csmith.h": build it with
# -I OUT_DIR/work/include and sim_monitor.S, as run_csmith.sh does), fault.txt (its line of
# the summary) and, for the first program of each kind of fault (the same summary line but for
# the checksums), with -r and creduce installed, reduced.c: the program cut down by creduce
# (at most SECONDS each, default 1200) while the first fault stays: the same compile failure,
# or the first differing build still printing another checksum than a build that agrees with
# the majority. A reduced program is a lead, not a proof: creduce may bring in undefined
# behaviour that the original did not have (the test refuses programs that clang warns about
# as uninitialised or ill-formed, which catches most of it); check it before making it a test.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
count=${CSMITH_COUNT:-100}
first=${CSMITH_FIRST_SEED:-1}
reduce=no
reduce_time=1200
while getopts n:f:rt: opt; do
  case $opt in
    n) count=$OPTARG ;;
    f) first=$OPTARG ;;
    r) reduce=yes ;;
    t) reduce_time=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# = 2 ] || {
  echo "usage: keep_failures.sh [-n COUNT] [-f FIRST_SEED] [-r] [-t SECONDS] TERN OUT_DIR" >&2
  exit 2
}
tern=$(realpath "$1")
out=$(mkdir -p "$2" && realpath "$2")
"$here/run_csmith.sh" -n "$count" -f "$first" "$tern" "$out/work"
if [ $reduce = yes ] && ! command -v creduce > /dev/null; then
  echo "creduce is not installed (Debian: creduce); keeping the programs unreduced" >&2
  reduce=no
fi

# write_test DIR KIND BAD GOOD MESSAGE: DIR/interesting.sh, the test creduce runs in a copy of
# program.c. A BAD build is DEVICE-LEVEL.
write_test() {
  local dir=$1 kind=$2 bad=$3 good=$4 message=$5
  cat > "$dir/interesting.sh" << EOF
#!/bin/bash
# Still interesting: $kind at $bad${good:+ (against $good)}.
run=$here/run_csmith.sh
rm -rf w && mkdir -p w/programs/0 && ln -s "$out/work/include" w/include &&
  cp program.c w/programs/0/ || exit 1
# Refuse what clang itself calls wrong: creduce readily makes uninitialised reads.
"$tern" -mmcu=atmega1284p -fsyntax-only -I w/include -Werror=uninitialized \\
  -Werror=sometimes-uninitialized -Werror=return-type -Werror=implicit-function-declaration \\
  -Werror=implicit-int -Werror=int-conversion -Werror=incompatible-pointer-types \\
  -Werror=array-bounds -Werror=null-dereference \\
  -Werror=shift-count-overflow -Werror=division-by-zero -Werror=main-return-type \\
  w/programs/0/program.c > /dev/null 2>&1 || exit 1
result() { # result DEVICE-LEVEL
  CSMITH_WORK=\$PWD/w CSMITH_TERN="$tern" "\$run" --task build_and_run 0 \${1%-*} \${1##*-} &&
    cat w/programs/0/\$1.result
}
bad=\$(result $bad) || exit 1
EOF
  if [ "$kind" = compile ]; then
    echo "[ \"\$bad\" = \"compile $message\" ]" >> "$dir/interesting.sh"
  else
    cat >> "$dir/interesting.sh" << EOF
good=\$(result $good) || exit 1
read -r bad_kind bad_sum _ <<< "\$bad"
read -r good_kind good_sum _ <<< "\$good"
[ "\$bad_kind" = ok ] && [ "\$good_kind" = ok ] && [ "\$bad_sum" != "\$good_sum" ]
EOF
  fi
  chmod +x "$dir/interesting.sh"
}

kept=0
declare -A reduced_kinds=()
while read -r _ _ seed line; do
  seed=${seed%:}
  dir=$out/seed-$seed
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$out/work/programs/$seed/program.c" "$dir/"
  echo "$line" > "$dir/fault.txt"
  kept=$((kept + 1))
  [ $reduce = yes ] || continue
  # Only the first program of each kind of fault (the same line but for the checksums).
  kind=$(sed -E 's/=[0-9A-F]{8}//g; s/ \(others [0-9A-F]{8}\)//' <<< "$line")
  [ -z "${reduced_kinds[$kind]:-}" ] || continue
  reduced_kinds[$kind]=$seed
  # The first fault of the line: a compile failure, else a mismatch.
  if [[ $line =~ compile\ failure:\ ([a-z0-9]+-O[0-9s])\ \(([^\)]*)\) ]]; then
    write_test "$dir" compile "${BASH_REMATCH[1]}" "" "${BASH_REMATCH[2]}"
  elif [[ $line =~ mismatch:\ ([a-z0-9]+-O[0-9s])= ]]; then
    bad=${BASH_REMATCH[1]}
    # A build that agrees with the majority: the same device at -O1 or -O2 if they agree.
    good=
    for candidate in ${bad%-*}-O1 ${bad%-*}-O2 atmega1284p-O1 atmega1284p-O2 atmega328p-O1; do
      [[ $line == *"$candidate="* ]] || { good=$candidate && break; }
    done
    write_test "$dir" mismatch "$bad" "$good" ""
  else
    continue
  fi
  echo "reducing seed $seed ($(cut -c1-100 "$dir/fault.txt"))"
  # creduce changes the file in place, and leaves its best so far when stopped.
  mkdir -p "$dir/reduce" && cp "$dir/program.c" "$dir/reduce/" &&
    (cd "$dir/reduce" && timeout "$reduce_time" creduce --n "$(nproc)" "$dir/interesting.sh" program.c \
      > ../creduce.log 2>&1)
  cp "$dir/reduce/program.c" "$dir/reduced.c"
  rm -rf "$dir/reduce"
done < <(grep '^fault' "$out/work/summary.txt")
echo "kept $kept failing programs in $out"
