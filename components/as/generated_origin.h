// Messages about assembly the compiler proper wrote to a temporary file (or a pipe), which the
// user never sees: they are made to name the C source the assembly came from instead.
#pragma once

#include <string>

namespace tern::as {

/// Returns true when `display_name` (the input's name in messages) is assembly the driver
/// handed over and deletes afterwards: its standard input, or a temporary "ccXXXXXX.s".
bool is_temporary_assembly(const std::string& display_name);

/// Returns the name of the C source `assembly` was generated from, by its `.file "x.c"`
/// directive, or "" when it names none or names an assembler source.
std::string generated_from(const std::string& assembly);

/// Returns the assembler's `messages` with each "NAME:LINE:COL: KIND: TEXT" line about line
/// LINE of `assembly` (whose messages name `display_name`) pointing at the C source instead:
/// the file and line of the nearest `.loc` before it (resolved through the `.file N`
/// directives, file names relative to `cwd` shortened), or the file of `.file "x.c"` when there
/// is no `.loc`; the text says which assembly it was and in which function. The lines that
/// follow a message (the offending assembly line and its caret) stay. A note ends the messages
/// when an error was rewritten, on how to keep the assembly. `assembly` must be generated.
std::string point_at_c_source(const std::string& messages, const std::string& display_name,
                              const std::string& assembly, const std::string& cwd);

}  // namespace tern::as
