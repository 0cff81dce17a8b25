#!/bin/bash
# Writes corrected copies of the few C library headers that LLVM's compiler proper cannot take
# as they are. The copies go into a directory that front1 searches before the C library's own
# include directory; every other header is used as it is. Each edit must match, so that a new
# version of the library that no longer needs one stops the build instead of passing unnoticed.
#
# usage: fix_headers.sh C_LIBRARY_INCLUDE_DIR OUTPUT_DIR
#
# What is changed:
#   avr/wdt.h   The inline assembly of wdt_enable() and wdt_disable() picks "in"/"out" or
#               "lds"/"sts" with an "if" on the register's address, in C. Both branches reach
#               the compiler proper, and clang checks the "I" (0..63) operand of the I/O branch
#               even on devices whose watchdog register is memory-mapped, where that branch is
#               never taken ("value '64' out of range for constraint 'I'"). The operands become
#               "n" (any constant): in the branch that is taken they are below 64 as before.
#   avr/pgmspace.h  pgm_get_far_address() passes the address of its variable with the "p"
#               constraint to "lo8(%1)", "hi8(%1)" and "hh8(%1)". clang turns "p" into a register
#               before the code generator, so the assembly said "lo8(r24)" ("undefined reference
#               to r24"). The operand becomes "i": the address is a link-time constant (the macro
#               takes only a symbol, as its documentation says), printed as the symbol.
set -euo pipefail

in=$1
out=$2
new=$out.new
rm -rf "$new"
mkdir -p "$new"

# fix FILE SED-SCRIPT: copies FILE from the library with the edit applied.
fix() {
  local file=$1 script=$2
  mkdir -p "$(dirname "$new/$file")"
  {
    echo "/* A copy of the C library's <$file>, corrected for LLVM by tern (fix_headers.sh). */"
    sed -e "$script" "$in/$file"
  } > "$new/$file"
  if sed -e 1d "$new/$file" | cmp -s - "$in/$file"; then
    echo "fix_headers.sh: the correction of $file matched nothing" >&2
    exit 1
  fi
}

fix avr/wdt.h 's/"I"\([[:space:]]*\)(_SFR_IO_ADDR(/"n"\1(_SFR_IO_ADDR(/g'
fix avr/pgmspace.h 's/"p"\([[:space:]]*\)(&(var))/"i"\1(\&(var))/'

rm -rf "$out"
mv "$new" "$out"
