/*
 * Decides what becomes of a driver option when LLVM's compiler proper does the work. A constant
 * table pairs option texts with an action and, depending on that action, a replacement or a
 * reason; find_option_rule walks it from the top and returns the first row that fits. The order of
 * the rows therefore carries meaning: exact texts and longer prefixes stand above the shorter
 * prefixes that would swallow them, and broad rows such as "-f" and "-m" close their groups. A row
 * with a null text ends the walk. The named reasons give related rows the same wording.
 */
#include "components/front1/option_table.h"

#include <cstring>

namespace tern::front1 {

namespace {
// Marks options handed on under the same spelling, so these rows have neither a replacement nor a
// reason. Where a value or name is attached to the option, the row is a prefix: "-std=c99" is
// found through "-std=", and "-fno-builtin-memcpy" through "-fno-builtin-", while plain
// "-fno-builtin" has an exact row of its own.
constexpr option_action PASS = option_action::PASS;
// Rows with this action must fill the replacement field, which help_text appends without testing
// it for null. A replacement can hold several arguments separated by blanks: the one for "-Os" is
// "-Os", "-mllvm" and "-inline-threshold=5", three words in one string. Two rows may share a
// result, as "-funsigned-char" and "-fno-signed-char" both become "-fno-signed-char".
constexpr option_action MAP = option_action::MAP;
// Marks options that ask for what happens anyway, so the rows carry no reason. Many are the
// opposite of a row that is dropped: "-fno-pic" is accepted quietly because "-fpic" has no effect
// here either. The closing row of the table also names this action, but just to fill the field;
// find_option_rule stops before returning it.
constexpr option_action IGNORE = option_action::IGNORE;
// Differs from IGNORE in that the user asked for something that will not happen and is told so.
// Each row with this action gives a reason in its last field, and a new one needs the same. It
// suits options whose loss leaves a correct program's results alone: without "-ftrapv", a program
// that does not overflow behaves the same.
constexpr option_action DROP = option_action::DROP;
// Meant for options that cannot be left out quietly because the code would then break an
// agreement: "-fpcc-struct-return" changes the calling convention, and "-minit-stack=" moves the
// stack. These rows give a reason too. Where one value of a refused option is harmless, an exact
// row above lets it through: "-mdouble=32" is accepted, while "-mdouble=64" goes on to the
// "-mdouble=" prefix and is refused.
constexpr option_action REFUSE = option_action::REFUSE;

// Goes with the long run of prefix rows, each of which covers a family: "-fsched" fits both
// "-fschedule-insns" and "-fsched-interblock". The negative form needs its own row, because
// "-fno-sched" does not begin with "-fsched". Switches that do have a counterpart must stay above
// this run. "-fno-tree-scev-cprop", for example, is translated by its exact row; placed below
// "-fno-tree-", it would be dropped with this reason instead.
constexpr const char* no_optimiser_switch =
    "LLVM's optimiser has no such switch; it only tunes the generated code";
// Belongs to the bare "-f" prefix, which fits whatever starts with these two characters. That row
// has to remain the last of the "-f" rows, since a row added below it could not be reached. An
// option such as "-fno-such-thing" passes all the earlier rows and ends there, so an unfamiliar
// "-f" switch leads to a warning and not to a failed build.
constexpr const char* not_known = "front1 does not know this switch";
// Shared by the rows for the look of messages. Two exact rows far above take precedence over the
// broad prefixes: "-fdiagnostics-show-option" is accepted and "-fno-diagnostics-show-option" is
// handed on, whereas "-fdiagnostics-show-location=once" goes down to "-fdiagnostics-" and is
// dropped.
constexpr const char* presentation_only =
    "LLVM's diagnostics have no such switch; it only changes how messages are shown";
// Used by the "-flto-" row, which takes tuning switches such as "-flto-partition=none". The hyphen
// at the end of the prefix matters: it keeps plain "-flto", which asks for the feature itself,
// from being treated as a tuning switch and dropped with this reason.
constexpr const char* one_partition =
    "it only tunes how the link-time optimiser works; tern optimises the whole program as "
    "one piece";
// Shared by the "-f" spellings of dumps and reports, such as "-fdump-tree-all" and "-fopt-info".
// The "-d" row near the end covers the short spellings and comes after "-dD", "-dM" and "-dI":
// these three are preprocessor options that must be handed on, while "-da" matches none of them
// and is dropped.
constexpr const char* no_dump = "the compiler proper has no such dump";
// Covers checks that would need extra code in the program. "-fsplit-stack" has to stand above the
// "-fsplit-" prefix, or it would be reported as an optimiser switch. The negative "-fno-sanitize"
// is accepted quietly, as there is nothing to turn off. "-finstrument-functions" is refused
// instead of dropped, since a program that has entry and exit hooks expects them to be called.
constexpr const char* no_instrumentation = "LLVM cannot instrument AVR code";
// Explains why visibility, interposition and PLT switches can be dropped: they matter where
// symbols are resolved between shared objects. The forms that restore the usual behaviour, "-fplt"
// and "-fsemantic-interposition", are ignored without this text.
constexpr const char* static_link_only =
    "AVR programs are linked statically, without shared libraries, so it would change nothing";
// Shared by the three prefix-map rows. They end in "=" and are prefixes because the mapping
// follows in the same argument, as in "-ffile-prefix-map=/src=.". Dropping one leaves the code as
// it is, but paths in the output keep the form in which they were given.
constexpr const char* names_as_they_are =
    "file names are written into the output as they are given";
// The one shared reason here that goes with REFUSE. A program that keeps a value in a register for
// itself would find it overwritten if "-ffixed-r2" were merely dropped. The rows are prefixes
// because the register name follows, and they must stay above the general "-f" row, which would
// turn the error into a warning.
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
    {"-fno-stack-protector", false, IGNORE, nullptr, nullptr},
    {"-fno-pic", false, IGNORE, nullptr, nullptr},
    {"-fno-PIC", false, IGNORE, nullptr, nullptr},
    {"-fno-pie", false, IGNORE, nullptr, nullptr},
    {"-fno-PIE", false, IGNORE, nullptr, nullptr},
    {"-fprofile-arcs", false, DROP, nullptr, "LLVM cannot instrument AVR code"},
    {"-ftest-coverage", false, DROP, nullptr, "LLVM cannot instrument AVR code"},
    {"-fprofile-", true, DROP, nullptr, "LLVM cannot instrument AVR code"},
    {"-finstrument-functions", false, REFUSE, nullptr,
     "LLVM's AVR code generator cannot add the calls to the entry and exit hooks"},
    {"-fkeep-inline-functions", false, DROP, nullptr,
     "LLVM writes no copy of an inline function that nothing calls; only a debugger could call "
     "one"},
    {"-fno-toplevel-reorder", false, DROP, nullptr,
     "LLVM keeps file-scope assembler statements in order but may reorder definitions"},
    {"-fsanitize=", true, DROP, nullptr, no_instrumentation},
    {"-fsanitize-", true, DROP, nullptr, no_instrumentation},
    {"-fno-sanitize", true, IGNORE, nullptr, nullptr},
    {"-fstack-check", true, DROP, nullptr, no_instrumentation},
    {"-fsplit-stack", false, DROP, nullptr, no_instrumentation},
    {"-fcf-protection", true, DROP, nullptr, no_instrumentation},

    // Link-time optimisation ("-flto" and "-fno-lto" are handled before): its objects always
    // hold ordinary code beside the program's IR, and the link decides which is used.
    {"-flto-", true, DROP, nullptr, one_partition},
    {"-ffat-lto-objects", false, IGNORE, nullptr, nullptr},
    {"-fno-fat-lto-objects", false, IGNORE, nullptr, nullptr},
    {"-fuse-linker-plugin", false, IGNORE, nullptr, nullptr},
    {"-fno-use-linker-plugin", false, IGNORE, nullptr, nullptr},

    // How messages look.
    {"-fdiagnostics-", true, DROP, nullptr, presentation_only},
    {"-fno-diagnostics-", true, DROP, nullptr, presentation_only},
    {"-fmax-errors=", true, DROP, nullptr, presentation_only},
    {"-fno-show-column", false, DROP, nullptr, presentation_only},
    {"-fshow-column", false, IGNORE, nullptr, nullptr},

    // Dumps and records of the compilation.
    {"-fdump-", true, DROP, nullptr, no_dump},
    {"-fopt-info", true, DROP, nullptr, no_dump},
    {"-fcallgraph-info", true, DROP, nullptr, no_dump},
    {"-frecord-", true, DROP, nullptr, "the command line is not recorded in the object"},
    {"-fno-record-", true, IGNORE, nullptr, nullptr},

    // File names in the output.
    {"-fdebug-prefix-map=", true, DROP, nullptr, names_as_they_are},
    {"-fmacro-prefix-map=", true, DROP, nullptr, names_as_they_are},
    {"-ffile-prefix-map=", true, DROP, nullptr, names_as_they_are},

    // Dynamic linking.
    {"-fvisibility=", true, DROP, nullptr, static_link_only},
    {"-fno-semantic-interposition", false, DROP, nullptr, static_link_only},
    {"-fsemantic-interposition", false, IGNORE, nullptr, nullptr},
    {"-fno-plt", false, DROP, nullptr, static_link_only},
    {"-fplt", false, IGNORE, nullptr, nullptr},

    // The size switches of AVR makefiles. Inlining only what is declared inline or called
    // once (a pass of ours), and no final values of loop variables computed after the loop
    // (LLVM's exit-value rewriting): both as asked. LLVM always splits values wider than a
    // byte into byte registers, so that switch has nothing to keep apart.
    {"-fno-inline-small-functions", false, MAP, "-mllvm -tern-no-inline-small-functions", nullptr},
    {"-finline-small-functions", false, IGNORE, nullptr, nullptr},
    {"-fno-tree-scev-cprop", false, MAP, "-mllvm -replexitval=never", nullptr},
    {"-ftree-scev-cprop", false, IGNORE, nullptr, nullptr},
    {"-fno-split-wide-types", false, IGNORE, nullptr, nullptr},
    {"-fsplit-wide-types", false, IGNORE, nullptr, nullptr},

    // Optimisation switches LLVM has no counterpart for.
    {"-ftree-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-tree-", true, DROP, nullptr, no_optimiser_switch},
    {"-fipa-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-ipa-", true, DROP, nullptr, no_optimiser_switch},
    {"-fgcse", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-gcse", true, DROP, nullptr, no_optimiser_switch},
    {"-fsched", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-sched", true, DROP, nullptr, no_optimiser_switch},
    {"-freorder-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-reorder-", true, DROP, nullptr, no_optimiser_switch},
    {"-fpeephole", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-peephole", true, DROP, nullptr, no_optimiser_switch},
    {"-fcaller-saves", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-caller-saves", true, DROP, nullptr, no_optimiser_switch},
    {"-fsplit-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-split-", true, DROP, nullptr, no_optimiser_switch},
    {"-fmove-loop-invariants", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-move-loop-invariants", true, DROP, nullptr, no_optimiser_switch},
    {"-finline-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-inline-", true, DROP, nullptr, no_optimiser_switch},
    {"-falign-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-align-", true, DROP, nullptr, no_optimiser_switch},
    {"-fexpensive-optimizations", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-expensive-optimizations", true, DROP, nullptr, no_optimiser_switch},
    {"-fstrength-reduce", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-strength-reduce", true, DROP, nullptr, no_optimiser_switch},
    {"-fthread-jumps", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-thread-jumps", true, DROP, nullptr, no_optimiser_switch},
    {"-fcrossjumping", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-crossjumping", true, DROP, nullptr, no_optimiser_switch},
    {"-foptimize-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-optimize-", true, DROP, nullptr, no_optimiser_switch},
    {"-fpredictive-commoning", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-predictive-commoning", true, DROP, nullptr, no_optimiser_switch},
    {"-fif-conversion", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-if-conversion", true, DROP, nullptr, no_optimiser_switch},
    {"-fdefer-pop", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-defer-pop", true, DROP, nullptr, no_optimiser_switch},
    {"-fconserve-stack", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-conserve-stack", true, DROP, nullptr, no_optimiser_switch},
    {"-funit-at-a-time", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-unit-at-a-time", true, DROP, nullptr, no_optimiser_switch},
    {"-faggressive-loop-optimizations", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-aggressive-loop-optimizations", true, DROP, nullptr, no_optimiser_switch},
    {"-fivopts", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-ivopts", true, DROP, nullptr, no_optimiser_switch},
    {"-fweb", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-web", true, DROP, nullptr, no_optimiser_switch},
    {"-frename-registers", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-rename-registers", true, DROP, nullptr, no_optimiser_switch},
    {"-fkeep-static-consts", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-keep-static-consts", true, DROP, nullptr, no_optimiser_switch},
    {"-fmerge-constants", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-merge-constants", true, DROP, nullptr, no_optimiser_switch},
    {"-fdce", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-dce", true, DROP, nullptr, no_optimiser_switch},
    {"-fdse", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-dse", true, DROP, nullptr, no_optimiser_switch},
    {"-fbranch-count-reg", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-branch-count-reg", true, DROP, nullptr, no_optimiser_switch},
    {"-fauto-inc-dec", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-auto-inc-dec", true, DROP, nullptr, no_optimiser_switch},
    {"-flra-remat", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-lra-remat", true, DROP, nullptr, no_optimiser_switch},
    {"-floop-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-loop-", true, DROP, nullptr, no_optimiser_switch},
    {"-funroll-all-loops", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-unroll-all-loops", true, DROP, nullptr, no_optimiser_switch},
    {"-fpeel-loops", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-peel-loops", true, DROP, nullptr, no_optimiser_switch},
    {"-funswitch-loops", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-unswitch-loops", true, DROP, nullptr, no_optimiser_switch},
    {"-fcse-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-cse-", true, DROP, nullptr, no_optimiser_switch},
    {"-frerun-cse-after-loop", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-rerun-cse-after-loop", true, DROP, nullptr, no_optimiser_switch},
    {"-fcombine-stack-adjustments", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-combine-stack-adjustments", true, DROP, nullptr, no_optimiser_switch},
    {"-fwhole-program", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-whole-program", true, DROP, nullptr, no_optimiser_switch},
    {"-ffunction-cse", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-function-cse", true, DROP, nullptr, no_optimiser_switch},
    {"-fguess-branch-probability", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-guess-branch-probability", true, DROP, nullptr, no_optimiser_switch},
    {"-fearly-inlining", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-early-inlining", true, DROP, nullptr, no_optimiser_switch},
    {"-fpartial-inlining", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-partial-inlining", true, DROP, nullptr, no_optimiser_switch},
    {"-findirect-inlining", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-indirect-inlining", true, DROP, nullptr, no_optimiser_switch},
    {"-fdevirtualize", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-devirtualize", true, DROP, nullptr, no_optimiser_switch},
    {"-fshrink-wrap", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-shrink-wrap", true, DROP, nullptr, no_optimiser_switch},
    {"-free", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-ree", true, DROP, nullptr, no_optimiser_switch},
    {"-ftracer", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-tracer", true, DROP, nullptr, no_optimiser_switch},
    {"-fira-", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-ira-", true, DROP, nullptr, no_optimiser_switch},
    {"-fregmove", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-regmove", true, DROP, nullptr, no_optimiser_switch},
    {"-fcode-hoisting", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-code-hoisting", true, DROP, nullptr, no_optimiser_switch},
    {"-fhoist-adjacent-loads", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-hoist-adjacent-loads", true, DROP, nullptr, no_optimiser_switch},
    {"-fstore-merging", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-store-merging", true, DROP, nullptr, no_optimiser_switch},
    {"-fmodulo-sched", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-modulo-sched", true, DROP, nullptr, no_optimiser_switch},
    {"-fprefetch-loop-arrays", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-prefetch-loop-arrays", true, DROP, nullptr, no_optimiser_switch},
    {"-fsection-anchors", true, DROP, nullptr, no_optimiser_switch},
    {"-fno-section-anchors", true, DROP, nullptr, no_optimiser_switch},

    // Any other.
    {"-f", true, DROP, nullptr, not_known},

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
    // Calls and long jumps as rcall and rjmp, which the program promises reach (our code
    // generator's devices without the jmpcall feature do the same).
    {"-mshort-calls", false, MAP, "-target-feature -jmpcall", nullptr},
    {"-mno-short-calls", false, IGNORE, nullptr, nullptr},
    // LLVM already uses X only as the hardware does: without displacement.
    {"-mstrict-X", false, IGNORE, nullptr, nullptr},
    {"-mno-strict-X", false, IGNORE, nullptr, nullptr},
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
    // Flash is what AVR programs run out of: at -Os a function is inlined only where LLVM's
    // cost model expects that to save bytes (the threshold of its -Oz), not the dozens of
    // instructions its -Os takes to save a call of a few bytes.
    {"-Os", false, MAP, "-Os -mllvm -inline-threshold=5", nullptr},
    {"-O", true, PASS, nullptr, nullptr},
    {nullptr, false, IGNORE, nullptr, nullptr},
};

// Returns the first fitting row, or null; the pointer refers to the static table, so it stays
// valid for the whole run and is not to be freed. The "-O" rows show how order decides. "-O" stops
// at the exact row and becomes "-O1". "-Os" fails that one and stops at the next, which adds the
// inline threshold. "-O2" fails both and reaches the "-O" prefix, which hands it on. With the
// prefix row first, all three would be handed on unchanged.
const option_rule* find_option_rule(const std::string& option) {
  // The end is recognised by the null text and not by a count, so rows can be added without
  // changing a size. The closing row must stay last: a row behind it would not be found, and
  // without it the walk would run past the array.
  for (const option_rule* r = option_rules; r->text; ++r) {
    size_t n = strlen(r->text);
    // compare() clips the option to its own length, so an option shorter than the prefix is
    // unequal and nothing is read past its end; an empty option fits no row. A prefix also fits
    // its bare text: the "-fstack-protector" row takes that option as well as
    // "-fstack-protector-all". Exact rows keep short names apart, so "-p" does not catch
    // "-pedantic".
    if (r->prefix ? option.compare(0, n, r->text) == 0 : option == r->text)
      return r;
  }
  // Options that begin with "-f", "-m", "-d", "-W" or "-O" do not get here, because a prefix row
  // with just those characters takes what is left of each group. Others can: no row fits "-z" or a
  // lone "-". The caller has to test for null before it reads the rule.
  return nullptr;
}

}  // namespace tern::front1
