#!/bin/bash
# only_our_target.sh PROGRAM...: each program, linked with LLVM's static libraries, holds our
# AVR target and no target of LLVM's own (neither Debian's AVR target nor any other).
set -euo pipefail
status=0
for program in "$@"; do
  symbols=$(nm "$program")
  ours=$(grep -c ' T tern_LLVMInitializeAVRTarget$' <<< "$symbols" || true)
  if [ "$ours" != 1 ]; then
    echo "$program: our AVR target's entry point is defined $ours times, not once" >&2
    status=1
  fi
  if others=$(grep -E ' [TtWw] LLVMInitialize[A-Za-z0-9]+(Target|TargetInfo|TargetMC|AsmPrinter|AsmParser|Disassembler)$' <<< "$symbols"); then
    echo "$program: links targets of LLVM's own libraries:" >&2
    echo "$others" >&2
    status=1
  fi
done
exit $status
