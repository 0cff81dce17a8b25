// The function attributes of AVR C that clang's front end does not give the code generator by
// itself: "naked" functions whose bodies hold C statements, and "OS_main" / "OS_task".
#pragma once

namespace clang {
class CodeGenOptions;
}

namespace tern::components {

/// Makes the compiler proper with these options honour the attributes: the front end marks
/// such functions, and a pass at the start of the optimisation pipeline turns the marks into
/// the IR function attributes our AVR code generator reads ("naked", "OS_main", "OS_task").
void add_avr_attributes(clang::CodeGenOptions& options);

}  // namespace tern::components
