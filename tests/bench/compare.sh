#!/bin/bash
# Measures the driver against the programs it should cost no more than, side by side in one
# run, and prints each ratio with its goal. Not a test: it passes or fails nothing, it prints
# figures (medians of hyperfine's runs; peak memory from /usr/bin/time).
#
#   tests/bench/compare.sh [BUILD_DIR]     (default: build; uses BUILD_DIR/toolchain-root)
#   RUNS_SCALE=3 tests/bench/compare.sh    (three times as many runs of every measure)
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

runs() { echo $(( $1 * scale )); }

# median SECONDS of the command with index I in the hyperfine export FILE
median() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["median"])' "$1" "$2"
}

# bench NAME RUNS COMMAND...: hyperfine without a shell, every command RUNS times after a
# warm-up; the medians land in NAME.json.
bench() {
  local name=$1 n=$2
  shift 2
  hyperfine -N --style none --warmup 3 --runs "$(runs "$n")" --export-json "$name.json" "$@" \
    > "$name.log" 2>&1 || { cat "$name.log" >&2; exit 1; }
}

# row MEASURE VALUE GOAL
row() { printf '%-72s %9s   goal %s\n' "$1" "$2" "$3"; }
ratio() { python3 -c 'import sys; print("%.3fx" % (float(sys.argv[1]) / float(sys.argv[2])))' "$1" "$2"; }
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
echo "host $(nproc) CPUs, $(uname -r); medians; runs x$scale"
echo

# --- start-up: the driver's own cost -------------------------------------------------------
echo 'int main(void) { return 0; }' > x.c
bench startup 300 /bin/true \
  "$tern -mmcu=$mcu -### -c x.c" \
  "$clang --target=avr -mmcu=$mcu -### -c x.c"
true_s=$(median startup.json 0)
tern_s=$(median startup.json 1)
clang_s=$(median startup.json 2)
row "-### -c x.c vs /bin/true ($(ms "$tern_s") / $(ms "$true_s"))" "$(ratio "$tern_s" "$true_s")" "<= 1.5x"
row "-### -c x.c vs clang -### -c x.c ($(ms "$clang_s"))" "$(ratio "$tern_s" "$clang_s")" "<= 0.05x"

# --- many inputs ---------------------------------------------------------------------------
mkdir many
for i in $(seq 0 9999); do : > "many/f$i.c"; done
{ printf 'exec %s -mmcu=%s -### -c' "$tern" "$mcu"; for i in $(seq 0 999); do printf ' many/f%d.c' "$i"; done; echo; } > inputs1000.sh
{ printf 'exec %s -mmcu=%s -### -c' "$tern" "$mcu"; for i in $(seq 0 9999); do printf ' many/f%d.c' "$i"; done; echo; } > inputs10000.sh
bench inputs 10 "sh inputs1000.sh" "sh inputs10000.sh"
s1000=$(median inputs.json 0)
s10000=$(median inputs.json 1)
row "-### -c with 10,000 empty inputs" "$(ms "$s10000")" "<= 250 ms"
row "  the same vs 1,000 inputs ($(ms "$s1000"))" "$(ratio "$s10000" "$s1000")" "<= 10.5x"
peak=$(for i in 1 2 3; do /usr/bin/time -f %M sh inputs10000.sh 2>&1 > /dev/null | tail -1; done | sort -n | tail -1)
row "peak memory, 10,000 inputs under -###" "$(python3 -c "print('%.1f MiB' % ($peak / 1024))")" "<= 12 MiB"

# --- real compiles ---------------------------------------------------------------------------
compile_row() {
  local lines=$1 n=$2 goal=$3
  generate "$lines" "c$lines.c"
  bench "c$lines" "$n" \
    "$tern -mmcu=$mcu -Os -c c$lines.c -o c$lines-tern.o" \
    "$clang --target=avr -mmcu=$mcu -Os -c c$lines.c -o c$lines-clang.o"
  local t c
  t=$(median "c$lines.json" 0)
  c=$(median "c$lines.json" 1)
  row "-c vs clang -c, $lines-line file ($(ms "$t") / $(ms "$c"))" "$(ratio "$t" "$c")" "$goal"
}
compile_row 1 40 "<= 1.2x"
compile_row 309 20 "<= 1.05x"
compile_row 2000 10 "<= 1.05x"
compile_row 20000 3 "<= 1.05x"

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
bench components 10 "sh tern-c.sh" "sh hand-c.sh"
t=$(median components.json 0)
h=$(median components.json 1)
row "-c vs its components by hand, 2000 lines ($(ms "$t") / $(ms "$h"))" "$(ratio "$t" "$h")" "<= 1.02x"

echo "exec $tern -mmcu=$mcu -Os -pipe -c c20000.c -o c20000-pipe.o" > pipe.sh
echo "exec $tern -mmcu=$mcu -Os -c c20000.c -o c20000-tern.o" > temps.sh
bench pipe 3 "sh pipe.sh" "sh temps.sh"
p=$(median pipe.json 0)
f=$(median pipe.json 1)
row "-pipe vs temporary files, 20000 lines ($(ms "$p") / $(ms "$f"))" "$(ratio "$p" "$f")" "<= 0.95x"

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
hyperfine --style none --warmup 1 --runs "$(runs 5)" --export-json firmware.json \
  --prepare "rm -f fw/*.o fw/fw.elf" \
  "make -s -C fw -j16 MODE=tern" "make -s -C fw -j16 MODE=hand" > firmware.log 2>&1 ||
  { cat firmware.log >&2; exit 1; }
t=$(median firmware.json 0)
h=$(median firmware.json 1)
row "31-file firmware, make -j16, vs clang + ld by hand ($(ms "$t") / $(ms "$h"))" "$(ratio "$t" "$h")" "<= 1.05x"
