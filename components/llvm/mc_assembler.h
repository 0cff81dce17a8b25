// LLVM's assembler for AVR, run inside the component: assembler text in, ELF object out.
#pragma once

#include <string>
#include <vector>

namespace tern::components {

/// Assembles as LLVM's stand-alone assembler does, taking its options: "-triple avr",
/// "-mcpu=DEVICE", "-filetype=obj", "-g", "-I DIR", "--defsym SYM=VALUE", "--no-warn",
/// "--fatal-warnings", "--save-temp-labels", "-o FILE" and one input ("-": standard input).
/// Messages go to standard error. Returns 0 when the object was written, else 1 (no
/// output file is left behind).
int mc_assembler_main(const std::vector<std::string>& argv);

/// mc_assembler_main with `input` (NUL-terminated, as a std::string's text is) as the text of
/// the input "-", which is then not read: the assembler's caller has it in memory already.
int mc_assembler_main(const std::vector<std::string>& argv, const std::string& input);

}  // namespace tern::components
