#!/bin/bash
# Measures the driver against the programs it should cost no more than, side by side in one
# run, and prints each ratio with its goal. Not a test: it passes or fails nothing, it prints
# figures. Each measure runs in rounds, the commands in turn and in alternating order, so that
# a machine whose load changes during the run weighs on every command alike; a ratio is the
# median over the rounds of the ratio of the round's medians (hyperfine's), and the range after
# it is the lowest and highest round. Peak memory is from /usr/bin/time.
#
#   tests/bench/compare.sh [BUILD_DIR]     (default: build; uses BUILD_DIR/toolchain-root)
#   RUNS_SCALE=3 tests/bench/compare.sh    (three times as many rounds of every measure)
#
# Needs hyperfine, clang-19, make, python3 and the time program (/usr/bin/time).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
tern=$build/toolchain-root/bin/avr-tern
clang=${CLANG:-clang-19}
scale=${RUNS_SCALE:-1}
mcu=atmega328p

for tool in hyperfine "$clang" make python3 /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "compare.sh: needs $tool" >&2; exit 2; }
done
[ -x "$tern" ] || { echo "compare.sh: no driver at $tern (build first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tern-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

rounds() { echo $(( $1 * scale )); }

# bench NAME ROUNDS RUNS [--prepare CMD] COMMAND...: ROUNDS rounds of hyperfine (without a
# shell unless there is a --prepare command), each running every command RUNS times (the first
# round after two warm-up runs), the order reversed every other round; the rounds land in
# NAME.ROUND.json.
bench() {
  local name=$1 n=$2 runs=$3 r i
  shift 3
  local how=(-N)
  if [ "$1" = --prepare ]; then
    how=(--prepare "$2")
    shift 2
  fi
  local commands=("$@") reversed=()
  for ((i = ${#commands[@]} - 1; i >= 0; i--)); do reversed+=("${commands[i]}"); done
  for ((r = 0; r < $(rounds "$n"); r++)); do
    local order=("${commands[@]}")
    [ $((r % 2)) = 1 ] && order=("${reversed[@]}")
    hyperfine "${how[@]}" --style none --warmup $((r == 0 ? 2 : 0)) --runs "$runs" \
      --export-json "$name.$r.json" \
      "${order[@]}" > "$name.log" 2>&1 || { cat "$name.log" >&2; exit 1; }
  done
}

# stats NAME median I | ratio I J | spread I J: over the rounds of NAME, the median of the
# medians of command I (seconds); the median of the ratio of command I's to command J's; the
# lowest and highest of that ratio. I and J count the commands as bench was given them.
stats() {
  python3 - "$@" << 'EOF'
import glob, json, statistics, sys
name, what, args = sys.argv[1], sys.argv[2], [int(a) for a in sys.argv[3:]]
rounds = []
for path in sorted(glob.glob(name + ".*.json"), key=lambda p: int(p.split(".")[-2])):
    results = json.load(open(path))["results"]
    if int(path.split(".")[-2]) % 2:
        results = results[::-1]
    rounds.append([r["median"] for r in results])
if what == "median":
    print(statistics.median(r[args[0]] for r in rounds))
else:
    ratios = [r[args[0]] / r[args[1]] for r in rounds]
    if what == "ratio":
        print("%.3fx" % statistics.median(ratios))
    else:
        print("%.2f-%.2f" % (min(ratios), max(ratios)))
EOF
}

# row MEASURE VALUE GOAL
row() { printf '%-72s %17s   goal %s\n' "$1" "$2" "$3"; }
# ratio_row MEASURE NAME I J GOAL: the ratio of commands I and J of NAME, with its range
ratio_row() { row "$1" "$(stats "$2" ratio "$3" "$4") ($(stats "$2" spread "$3" "$4"))" "$5"; }
ms() { python3 -c 'import sys; print("%.1f ms" % (float(sys.argv[1]) * 1000))' "$1"; }

# C source of about N lines: functions with a loop each, all external so that all are compiled.
generate() {
  python3 - "$1" > "$2" << 'EOF'
import sys
n = int(sys.argv[1])
if n <= 1:
    print("int one(void) { return 1; }")
    sys.exit()
lines, k = [], 0
while len(lines) + 10 <= n:
    lines += [
        "unsigned f%d(unsigned a, unsigned b) {" % k,
        "  unsigned s = %du;" % k,
        "  for (unsigned i = 0; i < a; i++) {",
        "    s += (b ^ i) * %du;" % (k * 7 + 3),
        "    if (s & 1)",
        "      s >>= 1;",
        "  }",
        "  return s + a;",
        "}",
        "",
    ]
    k += 1
lines += ["/* */"] * (n - len(lines))
print("\n".join(lines))
EOF
}

echo "tern $tern"
echo "clang $(command -v "$clang") ($("$clang" --version | head -1))"
echo "host $(nproc) CPUs, $(uname -r); medians over rounds (lowest-highest round); rounds x$scale"
echo

# --- start-up: the driver's own cost -------------------------------------------------------
echo 'int main(void) { return 0; }' > x.c
bench startup 10 30 /bin/true \
  "$tern -mmcu=$mcu -### -c x.c" \
  "$clang --target=avr -mmcu=$mcu -### -c x.c"
true_s=$(stats startup median 0)
tern_s=$(stats startup median 1)
clang_s=$(stats startup median 2)
ratio_row "-### -c x.c vs /bin/true ($(ms "$tern_s") / $(ms "$true_s"))" startup 1 0 "<= 1.5x"
ratio_row "-### -c x.c vs clang -### -c x.c ($(ms "$clang_s"))" startup 1 2 "<= 0.05x"

# --- many inputs ---------------------------------------------------------------------------
mkdir many
for i in $(seq 0 9999); do : > "many/f$i.c"; done
{ printf 'exec %s -mmcu=%s -### -c' "$tern" "$mcu"; for i in $(seq 0 999); do printf ' many/f%d.c' "$i"; done; echo; } > inputs1000.sh
{ printf 'exec %s -mmcu=%s -### -c' "$tern" "$mcu"; for i in $(seq 0 9999); do printf ' many/f%d.c' "$i"; done; echo; } > inputs10000.sh
bench inputs 5 2 "sh inputs1000.sh" "sh inputs10000.sh"
s1000=$(stats inputs median 0)
s10000=$(stats inputs median 1)
row "-### -c with 10,000 empty inputs" "$(ms "$s10000")" "<= 250 ms"
ratio_row "  the same vs 1,000 inputs ($(ms "$s1000"))" inputs 1 0 "<= 10.5x"
peak=$(for i in 1 2 3; do /usr/bin/time -f %M sh inputs10000.sh 2>&1 > /dev/null | tail -1; done | sort -n | tail -1)
row "peak memory, 10,000 inputs under -###" "$(python3 -c "print('%.1f MiB' % ($peak / 1024))")" "<= 12 MiB"

# --- real compiles ---------------------------------------------------------------------------
compile_row() {  # compile_row LINES ROUNDS RUNS GOAL
  local lines=$1 n=$2 runs=$3 goal=$4
  generate "$lines" "c$lines.c"
  bench "c$lines" "$n" "$runs" \
    "$tern -mmcu=$mcu -Os -c c$lines.c -o c$lines-tern.o" \
    "$clang --target=avr -mmcu=$mcu -Os -c c$lines.c -o c$lines-clang.o"
  local t c
  t=$(stats "c$lines" median 0)
  c=$(stats "c$lines" median 1)
  ratio_row "-c vs clang -c, $lines-line file ($(ms "$t") / $(ms "$c"))" "c$lines" 0 1 "$goal"
}
compile_row 1 8 5 "<= 1.2x"
compile_row 309 5 4 "<= 1.05x"
compile_row 2000 5 2 "<= 1.05x"
compile_row 20000 5 1 "<= 1.05x"

# The driver against its own components, run by hand as its -### shows them; both through a
# shell script, so that each side pays for one shell.
hand_script() {  # hand_script SOURCE OBJECT SCRIPT [driver options...]
  local src=$1 obj=$2 script=$3
  shift 3
  "$tern" -mmcu=$mcu -Os "$@" -### -c "$src" -o "$obj" 2>&1 | grep '^ "' |
    sed -e "s#\"[^\"]*/cc[A-Za-z0-9]\{6\}\.s\"#\"$work/hand.s\"#g" -e 's/^ //' > "$script"
}
hand_script c2000.c c2000-hand.o hand-c.sh
echo "exec $tern -mmcu=$mcu -Os -c c2000.c -o c2000-tern.o" > tern-c.sh
bench components 5 2 "sh tern-c.sh" "sh hand-c.sh"
t=$(stats components median 0)
h=$(stats components median 1)
ratio_row "-c vs its components by hand, 2000 lines ($(ms "$t") / $(ms "$h"))" components 0 1 \
  "<= 1.02x"

echo "exec $tern -mmcu=$mcu -Os -pipe -c c20000.c -o c20000-pipe.o" > pipe.sh
echo "exec $tern -mmcu=$mcu -Os -c c20000.c -o c20000-tern.o" > temps.sh
bench pipe 3 1 "sh pipe.sh" "sh temps.sh"
p=$(stats pipe median 0)
f=$(stats pipe median 1)
ratio_row "-pipe vs temporary files, 20000 lines ($(ms "$p") / $(ms "$f"))" pipe 0 1 "<= 0.95x"

# --- a 31-file firmware, make -j16 -----------------------------------------------------------
mkdir fw
for m in $(seq 0 29); do
  generate 100 "fw/m$m.c"
  sed -i "s/\bf\([0-9]*\)(/m${m}_f\1(/" "fw/m$m.c"
done
{
  for m in $(seq 0 29); do echo "unsigned m${m}_f0(unsigned, unsigned);"; done
  echo "volatile unsigned sink;"
  echo "int main(void) {"
  for m in $(seq 0 29); do echo "  sink += m${m}_f0(sink, $m);"; done
  echo "  return 0;"
  echo "}"
} > fw/main.c
objs=$(cd fw && ls ./*.c | sed 's/\.c$/.o/' | tr '\n' ' ')
# The link command as the driver runs it (the objects must exist for it to be shown).
(cd fw && touch $objs && "$tern" -mmcu=$mcu -### -o fw.elf $objs 2>&1 | grep '^ "' |
  sed 's/^ //' > link-hand.sh && rm -f $objs)
cat > fw/Makefile << EOF
OBJS = $objs
ifeq (\$(MODE),hand)
%.o: %.c
	$clang --target=avr -mmcu=$mcu -Os -c \$< -o \$@
fw.elf: \$(OBJS)
	sh link-hand.sh
else
%.o: %.c
	$tern -mmcu=$mcu -Os -c \$< -o \$@
fw.elf: \$(OBJS)
	$tern -mmcu=$mcu -o fw.elf \$(OBJS)
endif
EOF
bench firmware 3 2 --prepare "rm -f fw/*.o fw/fw.elf" \
  "make -s -C fw -j16 MODE=tern" "make -s -C fw -j16 MODE=hand"
t=$(stats firmware median 0)
h=$(stats firmware median 1)
ratio_row "31-file firmware, make -j16, vs clang + ld by hand ($(ms "$t") / $(ms "$h"))" firmware 0 1 \
  "<= 1.05x"
