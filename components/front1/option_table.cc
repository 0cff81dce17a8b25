#include "components/front1/option_table.h"

#include <cstring>

namespace tern::front1 {

namespace {
constexpr option_action PASS = option_action::PASS;
constexpr option_action MAP = option_action::MAP;
constexpr option_action IGNORE = option_action::IGNORE;
constexpr option_action DROP = option_action::DROP;
constexpr option_action REFUSE = option_action::REFUSE;

constexpr const char* no_optimiser_switch =
    "LLVM's optimiser has no such switch; it only tunes the generated code";
constexpr const char* no_register_control =
    "LLVM's AVR code generator cannot reserve or re-class registers, and code that relies on "
    "that would break";
}  // namespace

// Options with an argument of their own (-D, -I, -o, -M...) and the ones that steer front1
// itself (-E, -mmcu=, -lang-asm, -fpreprocessed, -funsigned-bitfields...) are handled before
// this table is consulted.
const option_rule option_rules[] = {
    // Character and layout options.
    {"-funsigned-char", false, MAP, "-fno-signed-char", nullptr},
    {"-fno-signed-char", false, MAP, "-fno-signed-char", nullptr},
    {"-fsigned-char", false, IGNORE, nullptr, nullptr},
    {"-fno-unsigned-char", false, IGNORE, nullptr, nullptr},
    {"-fsigned-bitfields", false, IGNORE, nullptr, nullptr},
    {"-fno-unsigned-bitfields", false, IGNORE, nullptr, nullptr},
    {"-fpack-struct", false, MAP, "-fpack-struct=1", nullptr},
    {"-fpack-struct=", true, PASS, nullptr, nullptr},
    {"-fno-pack-struct", false, IGNORE, nullptr, nullptr},
    {"-fshort-enums", false, PASS, nullptr, nullptr},
    {"-fno-short-enums", false, IGNORE, nullptr, nullptr},
    {"-fshort-wchar", false, MAP, "-fwchar-type=short -fno-signed-wchar", nullptr},
    {"-fshort-double", false, IGNORE, nullptr, nullptr},
    {"-fno-short-double", true, REFUSE, nullptr,
     "double is 32 bits wide in LLVM's AVR code generator"},
    {"-fpcc-struct-return", false, REFUSE, nullptr,
     "LLVM returns small structures in registers, which changes the calling convention"},
    {"-freg-struct-return", false, IGNORE, nullptr, nullptr},
    {"-fleading-underscore", false, REFUSE, nullptr, "it would change every symbol name"},
    {"-fno-leading-underscore", false, IGNORE, nullptr, nullptr},
    {"-ffixed-", true, REFUSE, nullptr, no_register_control},
    {"-fcall-used-", true, REFUSE, nullptr, no_register_control},
    {"-fcall-saved-", true, REFUSE, nullptr, no_register_control},

    // Sections, symbols and language dialect.
    {"-ffunction-sections", false, PASS, nullptr, nullptr},
    {"-fdata-sections", false, PASS, nullptr, nullptr},
    {"-fno-function-sections", false, IGNORE, nullptr, nullptr},
    {"-fno-data-sections", false, IGNORE, nullptr, nullptr},
    {"-fcommon", false, PASS, nullptr, nullptr},
    {"-fno-common", false, PASS, nullptr, nullptr},
    {"-fno-zero-initialized-in-bss", false, PASS, nullptr, nullptr},
    {"-fzero-initialized-in-bss", false, IGNORE, nullptr, nullptr},
    {"-fno-ident", false, PASS, nullptr, nullptr},
    {"-fident", false, IGNORE, nullptr, nullptr},
    {"-fno-builtin", false, PASS, nullptr, nullptr},
    {"-fno-builtin-", true, PASS, nullptr, nullptr},
    {"-fbuiltin", false, IGNORE, nullptr, nullptr},
    {"-ffreestanding", false, PASS, nullptr, nullptr},
    {"-fhosted", false, IGNORE, nullptr, nullptr},
    {"-fno-asm", false, DROP, nullptr,
     "asm and typeof stay keywords; a program using them as names gets an error, not a new "
     "meaning"},
    {"-fasm", false, IGNORE, nullptr, nullptr},
    {"-fdollars-in-identifiers", false, PASS, nullptr, nullptr},
    {"-fno-dollars-in-identifiers", false, PASS, nullptr, nullptr},
    {"-fms-extensions", false, PASS, nullptr, nullptr},
    {"-fno-ms-extensions", false, IGNORE, nullptr, nullptr},
    {"-fexceptions", false, PASS, nullptr, nullptr},
    {"-fno-exceptions", false, IGNORE, nullptr, nullptr},
    {"-fwrapv", false, PASS, nullptr, nullptr},
    {"-fno-wrapv", false, IGNORE, nullptr, nullptr},
    {"-fno-strict-overflow", false, MAP, "-fwrapv", nullptr},
    {"-fstrict-overflow", false, IGNORE, nullptr, nullptr},
    {"-ftrapv", false, DROP, nullptr,
     "LLVM cannot trap on overflow in AVR code; programs without overflow behave the same"},
    {"-fno-trapv", false, IGNORE, nullptr, nullptr},
    {"-fno-delete-null-pointer-checks", false, PASS, nullptr, nullptr},
    {"-fdelete-null-pointer-checks", false, IGNORE, nullptr, nullptr},
    {"-fno-strict-aliasing", false, MAP, "-relaxed-aliasing", nullptr},
    {"-fstrict-aliasing", false, IGNORE, nullptr, nullptr},
    {"-fno-math-errno", false, IGNORE, nullptr, nullptr},
    {"-fmath-errno", false, PASS, nullptr, nullptr},
    {"-ffast-math", false, PASS, nullptr, nullptr},
    {"-fno-fast-math", false, IGNORE, nullptr, nullptr},
    {"-fno-jump-tables", false, PASS, nullptr, nullptr},
    {"-fjump-tables", false, IGNORE, nullptr, nullptr},
    {"-ftrigraphs", false, PASS, nullptr, nullptr},
    {"-fmessage-length=", true, PASS, nullptr, nullptr},
    {"-fdiagnostics-show-option", false, IGNORE, nullptr, nullptr},
    {"-fno-diagnostics-show-option", false, MAP, "-fno-diagnostics-show-option", nullptr},

    // Optimisation switches with an LLVM counterpart.
    {"-fno-inline", false, PASS, nullptr, nullptr},
    {"-finline", false, IGNORE, nullptr, nullptr},
    {"-finline-functions", false, PASS, nullptr, nullptr},
    {"-funroll-loops", false, PASS, nullptr, nullptr},
    {"-fno-unroll-loops", false, PASS, nullptr, nullptr},
    {"-fmerge-all-constants", false, PASS, nullptr, nullptr},
    {"-fomit-frame-pointer", false, MAP, "-mframe-pointer=none", nullptr},
    {"-fno-omit-frame-pointer", false, MAP, "-mframe-pointer=all", nullptr},

    // Switches the driver's own specs add, which need nothing here.
    {"-fworking-directory", false, IGNORE, nullptr, nullptr},
    {"-fno-working-directory", false, IGNORE, nullptr, nullptr},
    {"-fpch-preprocess", false, IGNORE, nullptr, nullptr},

    // Not available, and not needed for the program's meaning.
    {"-fverbose-asm", false, DROP, nullptr, "it only adds comments to the assembler output"},
    {"-fpic", false, DROP, nullptr, "AVR code is always placed at fixed addresses"},
    {"-fPIC", false, DROP, nullptr, "AVR code is always placed at fixed addresses"},
    {"-fpie", false, DROP, nullptr, "AVR code is always placed at fixed addresses"},
    {"-fPIE", false, DROP, nullptr, "AVR code is always placed at fixed addresses"},
    {"-fstack-protector", true, DROP, nullptr, "LLVM has no stack protector for AVR"},
    {"-fprofile-arcs", false, DROP, nullptr, "LLVM cannot instrument AVR code"},
    {"-ftest-coverage", false, DROP, nullptr, "LLVM cannot instrument AVR code"},
    {"-fprofile-", true, DROP, nullptr, "LLVM cannot instrument AVR code"},
    {"-finstrument-functions", false, REFUSE, nullptr,
     "LLVM's AVR code generator cannot add the calls to the entry and exit hooks"},
    {"-fkeep-inline-functions", false, DROP, nullptr, no_optimiser_switch},
    {"-fno-toplevel-reorder", false, DROP, nullptr,
     "LLVM keeps file-scope assembler statements in order but may reorder definitions"},
    {"-f", true, DROP, nullptr, no_optimiser_switch},

    // Machine options.
    {"-mint8", false, REFUSE, nullptr, "LLVM's AVR code generator only has a 16-bit int"},
    // Registers saved and restored through libtern's __prologue_saves__ and
    // __epilogue_restores__ (a feature of tern's AVR target).
    {"-mcall-prologues", false, MAP, "-target-feature +call-prologues", nullptr},
    {"-mno-call-prologues", false, MAP, "-target-feature -call-prologues", nullptr},
    {"-mtiny-stack", false, DROP, nullptr,
     "the generated code then also updates the high byte of the stack pointer, which is "
     "correct on every device"},
    {"-mno-interrupts", false, DROP, nullptr,
     "the generated code then keeps interrupts off while it changes the stack pointer, which "
     "is correct in every case"},
    {"-mshort-calls", false, DROP, nullptr, "it only makes calls shorter"},
    // The link spec passes --relax to the linker, which shortens calls and jumps.
    {"-mrelax", false, IGNORE, nullptr, nullptr},
    {"-mno-tablejump", false, MAP, "-fno-jump-tables", nullptr},
    {"-mdouble=32", false, IGNORE, nullptr, nullptr},
    {"-mlong-double=32", false, IGNORE, nullptr, nullptr},
    {"-mdouble=", true, REFUSE, nullptr, "double is 32 bits wide in LLVM's AVR code generator"},
    {"-mlong-double=", true, REFUSE, nullptr,
     "long double is 32 bits wide in LLVM's AVR code generator"},
    {"-minit-stack=", true, REFUSE, nullptr,
     "the stack would start at the top of memory instead of the address given"},
    {"-mno-", true, DROP, nullptr, "LLVM's AVR code generator has no such switch"},
    {"-m", true, DROP, nullptr, "LLVM's AVR code generator has no such switch"},

    // Debugging formats other than DWARF.
    {"-gstabs", true, DROP, nullptr, "DWARF debugging information is written instead"},
    {"-gcoff", true, DROP, nullptr, "DWARF debugging information is written instead"},
    {"-gxcoff", true, DROP, nullptr, "DWARF debugging information is written instead"},
    {"-gvms", true, DROP, nullptr, "DWARF debugging information is written instead"},

    // Dumps and profiling.
    {"-dD", false, PASS, nullptr, nullptr},
    {"-dM", false, PASS, nullptr, nullptr},
    {"-dI", false, PASS, nullptr, nullptr},
    {"-d", true, DROP, nullptr, "the compiler proper has no such dump"},
    {"-p", false, DROP, nullptr, "there is no profiling support for AVR"},
    {"-pg", false, DROP, nullptr, "there is no profiling support for AVR"},
    {"-remap", false, DROP, nullptr, "file names are used as they are"},
    {"-traditional", false, DROP, nullptr,
     "only the preprocessor has a traditional mode (-traditional-cpp)"},

    // Preprocessor and diagnostics options LLVM takes as they stand.
    {"-H", false, PASS, nullptr, nullptr},
    {"-P", false, PASS, nullptr, nullptr},
    {"-C", false, PASS, nullptr, nullptr},
    {"-CC", false, PASS, nullptr, nullptr},
    {"-traditional-cpp", false, PASS, nullptr, nullptr},
    {"-undef", false, PASS, nullptr, nullptr},
    {"-trigraphs", false, MAP, "-ftrigraphs", nullptr},
    {"-ansi", false, MAP, "-std=c89", nullptr},
    {"-std=", true, PASS, nullptr, nullptr},
    {"-pedantic", false, PASS, nullptr, nullptr},
    {"-pedantic-errors", false, PASS, nullptr, nullptr},
    {"-w", false, PASS, nullptr, nullptr},
    {"-W", false, MAP, "-Wextra", nullptr},
    {"-W", true, PASS, nullptr, nullptr},
    {"-O", false, MAP, "-O1", nullptr},
    {"-O", true, PASS, nullptr, nullptr},
    {nullptr, false, IGNORE, nullptr, nullptr},
};

const option_rule* find_option_rule(const std::string& option) {
  for (const option_rule* r = option_rules; r->text; ++r) {
    size_t n = strlen(r->text);
    if (r->prefix ? option.compare(0, n, r->text) == 0 : option == r->text)
      return r;
  }
  return nullptr;
}

}  // namespace tern::front1
