/*
 * Builds the texts that front1_main prints for its help and version options. The general help
 * joins a fixed list of front1's own options with one line for each rule that for_each_option_rule
 * hands over, so that part follows the option table without further work. The fixed parts are kept
 * by hand and have to be changed together with the option handling.
 */
#include "components/front1/help.h"

#include "components/front1/option_table.h"
#include "support/build_settings.h"

#ifndef TERN_LLVM_VERSION
// Lets version_text compile when the build sets no version; a definition has to be a string, since
// it is joined with "+".
#define TERN_LLVM_VERSION ""
#endif

namespace tern::front1 {

namespace {

const char* action_word(option_action a) {
  switch (a) {
  case option_action::PASS:
    return "taken";
  case option_action::MAP:
    return "translated";
  case option_action::IGNORE:
    return "accepted, no effect needed";
  case option_action::DROP:
    return "ignored with a warning";
  case option_action::REFUSE:
    return "refused";
  }
  // Reached when the value is none of the enumerators above; a new action needs its own case, or
  // its help lines end in nothing.
  return "";
}

}  // namespace

std::string help_text() {
  std::string t =
      "The following options are specific to the compiler proper front1:\n"
      "  -E                      Preprocess only\n"
      "  -fpreprocessed          The input is already preprocessed\n"
      "  -lang-asm               The input is assembler source to be preprocessed\n"
      "  -fsyntax-only           Check the syntax only\n"
      "  -mmcu=DEVICE            Compile for DEVICE or for an architecture (avr2 ... avr6)\n"
      "  -o FILE                 Write the output to FILE (\"-\": standard output)\n"
      "  -M -MM -MD FILE -MMD FILE -MF FILE -MT T -MQ T -MP -MG\n"
      "                          Write dependency rules\n"
      "  -D -U -I -include -imacros -isystem -idirafter -iquote -iprefix -iwithprefix\n"
      "  -iwithprefixbefore -isysroot -nostdinc -undef -H -P -C -CC -dD -dM -dI\n"
      "                          Preprocessor options\n"
      "  -O -O0 -O1 -O2 -O3 -Os  Optimisation levels\n"
      "  -g -g0 -g1 -g3 -gdwarf-N Debugging information (DWARF)\n"
      "  -std= -ansi -pedantic -pedantic-errors -trigraphs -traditional-cpp -w -W...\n"
      "                          Language and warning options\n"
      "  -funsigned-bitfields    Accepted when no bit-field of a signed type exists\n"
      "\nOther options and what becomes of them:\n";
  for_each_option_rule([&](const option_rule& r) {
    std::string name = std::string(r.text) + (r.prefix ? "..." : "");
    t += "  " + name;
    // Pads the name to 26 characters: "-fno-pic" has 8 and gets 18 blanks. The size test comes
    // first because the subtraction is unsigned and would wrap for longer names;
    // "-fno-delete-null-pointer-checks" has 31 and gets one blank.
    t += std::string(name.size() < 26 ? 26 - name.size() : 1, ' ');
    t += action_word(r.action);
    // Appending a null pointer to a string is undefined, so the replacement is read for MAP rules
    // alone, which must have one.
    if (r.action == option_action::MAP)
      t += std::string(" to ") + r.replacement;
    t += "\n";
  });
  return t;
}

// Ends in a newline because front1_main appends the device list directly.
std::string target_help_text() {
  return "Target specific options:\n"
         "  -mmcu=DEVICE            Select the device; the architectures avr1 ... avr6, avr25,\n"
         "                          avr31, avr35, avr51, avrxmega2 ... avrxmega7 and avrtiny\n"
         "                          stand for all their devices\n"
         "  -mint8                  Refused: int is 16 bits wide\n"
         "  -mcall-prologues        Save and restore registers through shared helpers\n"
         "                          where that makes functions smaller\n"
         "  -mshort-calls           Calls and long jumps as rcall and rjmp\n"
         "  -mstrict-X              Accepted: X is never used with a displacement anyway\n"
         "  -mtiny-stack, -mno-interrupts\n"
         "                          Ignored with a warning\n"
         "  -mno-tablejump          Same as -fno-jump-tables\n";
}

std::string version_text(const std::string& clang) {
  // Starting from a std::string makes each "+" a string concatenation instead of pointer
  // arithmetic.
  return std::string("front1 ") + version_string + " (" + spec_machine +
         "): compiler proper of tern\n\tclang and LLVM " + TERN_LLVM_VERSION +
         ", with tern's AVR target (" + clang + ")\n";
}

}  // namespace tern::front1
