// Brings AVR assembler source in the dialect of the driver's compiler proper and of hand-written
// ".S" files into the form LLVM's assembler reads, keeping every line where it was.
#pragma once

#include <string>

namespace tern::as {

/// Returns the text LLVM's assembler is given for `source`, which came from `display_name`:
/// symbols every AVR source may use (__SREG__, __SP_L__, __SP_H__, __RAMPZ__, __tmp_reg__ and
/// __zero_reg__, the last two for a core with `tiny_core` registers when that is set), a
/// ".file" directive naming the source when it has none (see `source_file_name`), a line
/// marker so that messages and line information name `display_name` and its own line numbers,
/// then the source with directives that only carry stabs debugging information and the listing
/// controls (.list, .nolist) removed and
/// program-memory operators nested in byte operators ("lo8(pm(x))") rewritten.
std::string prepare_source(const std::string& source, const std::string& display_name,
                           bool tiny_core);

/// Returns the name of the file `source` was made from: the file of its first line marker when
/// it begins with one (preprocessed source), else `display_name`.
std::string source_file_name(const std::string& source, const std::string& display_name);

/// Returns the first word of the statement on `line` after any labels ("name:" or "1:"):
/// its directive or mnemonic.
std::string statement_word(const std::string& line);

/// Returns `line` with the rewrites of `prepare_source` applied; a directive line that is
/// dropped becomes empty.
std::string filter_line(const std::string& line);

}  // namespace tern::as
