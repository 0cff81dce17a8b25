// The assembler listing ("-a" options): the source with the addresses and bytes of the code
// each line produced, and optionally the symbol table.
#pragma once

#include <string>

namespace tern::as {

/// Returns the listing text for `source` (the lines as the user wrote them, numbered from 1).
/// `disassembly` is LLVM's disassembly of the object with line information ("-d -l"), whose
/// line markers name `display_name`; `symbols` its symbol table ("-t"), printed when `kinds`
/// holds "s". Lines whose code cannot be found are listed without bytes; lines from a ".nolist"
/// up to its ".list" are left out.
std::string make_listing(const std::string& source, const std::string& display_name,
                         const std::string& disassembly, const std::string& symbols,
                         const std::string& kinds);

/// Returns `prepared` (the text given to LLVM's assembler) with the line information it carries
/// blanked out: preprocessor line markers ("# 12 \"file.S\""), ".loc" and numbered ".file"
/// directives, and the compiler's debugging sections; only the first line marker, which
/// `prepare_source` puts before the input, stays. Assembled with line information of its own,
/// its code is then found by the line of the input that produced it. Lines keep their numbers.
std::string listing_source(const std::string& prepared);

}  // namespace tern::as
