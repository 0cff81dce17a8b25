#!/usr/bin/env python3
"""Where the bytes of the code-size benchmark go: builds the benchmark's programs with tern
(tests/bench/code_size.sh, keeping the assembly) and counts, in the assembly tern generated and
in the linked images, the instruction sequences that hand-written AVR assembly does in fewer
bytes. Prints per pattern how often it occurs and the bytes it costs, summed over the benchmark
and for the programs where it costs most. Each count is a pattern of instructions, not a proof
that the shorter code is right in every case: docs/code-size.md says what each one needs.

    tests/bench/size_patterns.py [BUILD_OR_INSTALL_DIR]      (default: build/ci)
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Instructions that change no flag (the Z flag of an earlier instruction survives them).
NO_FLAGS = {"ld", "ldd", "lds", "st", "std", "sts", "mov", "movw", "ldi", "in", "out", "push",
            "pop", "lpm", "nop", "wdr", "swap", "sbi", "cbi"}
# Instructions whose Z flag tells whether their 8-bit result (the first operand) is zero.
SETS_Z = {"andi", "ori", "and", "or", "eor", "inc", "dec", "subi", "sub", "com", "neg", "lsr",
          "lsl", "ror", "rol", "asr", "add", "adc"}
BRANCH_Z = {"breq", "brne"}
UNSIGNED_OR_SIGNED_ORDER = {"brsh", "brlo", "brge", "brlt"}


def parse_functions(path):
    """The functions of one assembly file: name -> list of (mnemonic, operands) or labels."""
    functions, current, in_asm = {}, None, False
    with open(path, errors="replace") as f:
        for line in f:
            s = line.rstrip("\n")
            if s.strip() == ";APP":
                in_asm = True
                continue
            if s.strip() == ";NO_APP":
                in_asm = False
                continue
            if in_asm:
                continue
            m = re.match(r"^([A-Za-z_.$][\w.$]*):", s)
            if m:
                name = m.group(1)
                if name.startswith(".L"):
                    if current is not None:
                        functions[current].append(("label", name))
                elif not name.endswith("$local"):
                    current = name
                    functions.setdefault(current, [])
                continue
            m = re.match(r"^\t([a-z]+)\b\s*(.*?)\s*(;.*)?$", s)
            if m and current is not None:
                functions[current].append((m.group(1), m.group(2)))
    return functions


def operands(text):
    return [o.strip() for o in text.split(",")] if text else []


def count_function(name, code, counts):
    """Adds the patterns found in one function's code to counts[pattern] (bytes, times)."""

    def add(pattern, size):
        counts[pattern][0] += size
        counts[pattern][1] += 1

    mnemonics = [op for op, _ in code]
    is_interrupt = "reti" in mnemonics
    for i, (op, args) in enumerate(code):
        a = operands(args)
        nxt = code[i + 1] if i + 1 < len(code) else ("", "")
        # A comparison with zero after an instruction that already set Z for the register.
        if op == "cpi" and len(a) == 2 and a[1] == "0" and nxt[0] in BRANCH_Z:
            for back in range(i - 1, -1, -1):
                bop, bargs = code[back]
                b = operands(bargs)
                if bop in SETS_Z and b and b[0] == a[0]:
                    add("cpi 0 after a result that set Z", 2)
                    break
                if bop == "label" or bop not in NO_FLAGS or (b and b[0] == a[0]):
                    break
        # A bit of a low I/O register read with in and tested with andi: sbic/sbis do it.
        if op == "in" and len(a) == 2 and a[1].isdigit() and int(a[1]) < 32:
            n1 = code[i + 1] if i + 1 < len(code) else ("", "")
            b = operands(n1[1])
            if n1[0] == "andi" and len(b) == 2 and b[0] == a[0]:
                try:
                    v = int(b[1]) & 0xFF
                except ValueError:
                    v = 0
                if v and v & (v - 1) == 0:
                    add("in + andi bit test where sbic/sbis reach", 2)
        # A single-bit test that branches over one instruction: sbrs/sbrc skip it.
        if op == "andi" and len(a) == 2:
            try:
                v = int(a[1]) & 0xFF
            except ValueError:
                v = 0
            j = i + 1
            if j < len(code) and code[j][0] == "cpi" and operands(code[j][1]) == [a[0], "0"]:
                j += 1
            if (v and v & (v - 1) == 0 and j + 2 < len(code) and code[j][0] in BRANCH_Z and
                    code[j + 2] == ("label", code[j][1]) and code[j + 1][0] != "label"):
                add("single-bit test branching over one instruction (sbrs/sbrc skip it)", 2)
        # lds/sts of an address that in/out reach.
        if op in ("lds", "sts") and len(a) == 2:
            addr = a[1] if op == "lds" else a[0]
            if addr.isdigit() and 0x20 <= int(addr) < 0x60:
                add("lds/sts of an I/O register that in/out reach", 2)
        # A call right before the return: a jump does both.
        if op in ("call", "rcall") and nxt[0] == "ret":
            add("call + ret where a jump does (tail call)", 2)
        # A 16-bit add or subtract of a small constant on an adiw/sbiw pair.
        if op == "subi" and nxt[0] == "sbci" and len(a) == 2:
            b = operands(nxt[1])
            if (a[0] in ("r24", "r26", "r28", "r30") and len(b) == 2 and
                    b[0] == "r%d" % (int(a[0][1:]) + 1)):
                try:
                    v = (-((int(b[1]) & 0xFF) << 8 | (int(a[1]) & 0xFF))) & 0xFFFF
                    if 0 < v < 64 or 0 < 0x10000 - v < 64:
                        add("subi + sbci of a small constant where adiw/sbiw do", 2)
                except ValueError:
                    pass
        # A pointer loaded with a symbol's address for one access: lds/sts do it.
        if (op == "ldi" and len(a) == 2 and a[0] in ("r26", "r30") and a[1].startswith("lo8(")
                and not a[1].startswith("lo8(-") and nxt[0] == "ldi"):
            ptr = {"r26": "X", "r30": "Z"}[a[0]]
            uses = 0
            for j in range(i + 2, min(i + 8, len(code))):
                jop, jargs = code[j]
                if jop == "label" or jop in ("call", "rcall", "ret", "rjmp", "jmp") or \
                        jop.startswith("br"):
                    break
                if re.search(r"\b%s\b" % ptr, jargs):
                    if "+" in jargs or "-" in jargs:
                        uses = 99
                        break
                    uses += 1
                    continue
                if re.search(r"\b(r%s|r%d)\b" % (a[0][1:], int(a[0][1:]) + 1), jargs):
                    break
            if uses == 1:
                add("pointer loaded for one access where lds/sts do", 2)
        # A 16-bit comparison with a constant whose low byte is zero, for an order (not
        # equality): the high byte alone decides.
        if op == "cp" and len(a) == 2 and a[1] == "r1" and i + 3 < len(code):
            n1, n2, n3 = code[i + 1], code[i + 2], code[i + 3]
            if n1[0] == "ldi" and n2[0] == "cpc" and n3[0] in UNSIGNED_OR_SIGNED_ORDER:
                add("16-bit order test with a zero low byte (cpi on the high byte)", 4)
        # movw there and back.
        if op in ("mov", "movw") and nxt[0] == op and len(a) == 2:
            b = operands(nxt[1])
            if b == [a[1], a[0]]:
                add("mov/movw there and back", 2)
    # Registers saved by main, which nothing calls back: a push and a pop each.
    if name == "main":
        pushes = mnemonics.count("push")
        if pushes:
            counts["registers saved by main"][0] += 4 * pushes
            counts["registers saved by main"][1] += pushes
    # An interrupt handler that saves r0 for SREG beside other registers it saves anyway.
    if is_interrupt and code[:3] and [c[0] for c in code[:3]] == ["push", "in", "push"]:
        if operands(code[0][1]) == ["r0"] and mnemonics.count("push") > 2:
            add("interrupt handler saving r0 only to hold SREG", 4)
    # A small frame set up through SP arithmetic: rcall . and pops do it in fewer bytes.
    for i in range(len(code) - 3):
        if (code[i] == ("in", "r28, 61") and code[i + 1] == ("in", "r29, 62") and
                code[i + 2][0] == "sbiw"):
            size = int(operands(code[i + 2][1])[1])
            if size <= 6:
                words = 8 + 6  # the set-up (in, in, sbiw, in, cli, out, out, out) and restore
                hand = 2 + (size + 1) // 2 + size  # in, in, rcall . per two bytes, pops
                add("small stack frame set up through SP arithmetic", 2 * (words - hand))


def image_calls(elf):
    """4-byte calls and jumps of an image whose target rcall/rjmp reach (what --relax or
    -mshort-calls shorten), outside the interrupt vectors."""
    try:
        out = subprocess.run(["avr-objdump", "-d", "-j", ".text", elf], capture_output=True,
                             text=True, check=True).stdout
    except (subprocess.CalledProcessError, FileNotFoundError):
        return 0
    n, in_vectors = 0, False
    for line in out.splitlines():
        if line.endswith("<__vectors>:"):
            in_vectors = True
        elif re.match(r"^[0-9a-f]+ <", line):
            in_vectors = False
        m = re.match(r"^\s*([0-9a-f]+):.*\t(call|jmp)\t0x([0-9a-f]+)", line)
        if m and not in_vectors and abs(int(m.group(3), 16) - int(m.group(1), 16)) < 4096:
            n += 1
    return n


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build", "ci")
    with tempfile.TemporaryDirectory(prefix="tern-size-patterns-") as work:
        env = dict(os.environ, CODE_SIZE_WORK=work, CODE_SIZE_SAVE_TEMPS="1")
        figures = subprocess.run([os.path.join(HERE, "code_size.sh"), build], env=env,
                                 capture_output=True, text=True)
        if figures.returncode != 0:
            sys.stderr.write(figures.stderr)
        total = collections.defaultdict(lambda: [0, 0])
        per_program = collections.defaultdict(lambda: collections.defaultdict(int))
        for entry in sorted(os.listdir(work)):
            path = os.path.join(work, entry)
            if "-tern" not in entry or not os.path.isdir(path):
                continue
            program = entry.replace("-tern.elf.d", "").replace("-tern", "")
            for s in sorted(os.listdir(path)):
                if not s.endswith(".s"):
                    continue
                text = open(os.path.join(path, s), errors="replace").read()
                if "-- Begin function" not in text:
                    continue  # hand-written assembly
                counts = collections.defaultdict(lambda: [0, 0])
                for fname, code in parse_functions(os.path.join(path, s)).items():
                    count_function(fname, code, counts)
                for pattern, (size, times) in counts.items():
                    total[pattern][0] += size
                    total[pattern][1] += times
                    per_program[pattern][program] += size
            elves = [os.path.join(path, e) for e in os.listdir(path) if e.endswith((".elf", ".out"))]
            elf = os.path.join(work, entry[:-2]) if entry.endswith(".elf.d") else None
            for e in ([elf] if elf and os.path.exists(elf) else elves):
                calls = image_calls(e)
                if calls:
                    total["4-byte call/jmp that rcall/rjmp reach (image)"][0] += 2 * calls
                    total["4-byte call/jmp that rcall/rjmp reach (image)"][1] += calls
                    per_program["4-byte call/jmp that rcall/rjmp reach (image)"][program] += \
                        2 * calls
        print("%-66s %6s %6s  %s" % ("pattern", "times", "bytes", "programs where it costs most"))
        for pattern, (size, times) in sorted(total.items(), key=lambda kv: -kv[1][0]):
            top = sorted(per_program[pattern].items(), key=lambda kv: -kv[1])[:3]
            print("%-66s %6d %6d  %s" % (pattern, times, size,
                                          ", ".join("%s %d" % t for t in top)))


if __name__ == "__main__":
    main()
