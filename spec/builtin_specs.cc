/*
 * Supplies the compiler driver's default specs for AVR targets: strings whose %{...} conditions on
 * command-line options decide what reaches the preprocessor, compiler, assembler and linker. Two
 * device tables are turned into long condition strings on first use and kept in static storage.
 * set_builtin_spec_values puts the link string into the caller's table along with literal values
 * for the other fields. The start-file string travels separately: extra_specs_1 hands it out under
 * the name crt_hostkit and startfile_spec refers to it by that name, so both must be in place
 * before a link command is expanded.
 */
#include "spec/builtin_specs.h"

#include <initializer_list>
#include <iterator>
#include <string>

#include "spec/specs.h"
#include "support/build_settings.h"

namespace tern {

namespace {

// One group of the link spec: the linker options for the devices that match
// any of the alternatives.
struct link_group {
  // The list refers to an array it does not own. The constant tables below keep their arrays alive
  // for the whole program, but a member assigned from a temporary list would dangle.
  std::initializer_list<const char*> alternatives;
  const char* text;
};

// Groups are tested independently, so a device can take an emulation from one and a data address
// from another. atmega2560 yields "-m avr6" and then " -Tdata 0x800200"; nothing is inserted
// between groups, so that leading blank keeps the options apart. A trailing star matches by
// prefix: atmega128* gives atmega1280 the avr5 emulation, while the exact atmega128 in the
// 0x800100 group leaves atmega1280 to the 0x800200 group.
const link_group link_groups[] = {
    {{"!mmcu*"}, "-m avr2"},
    {{"mmcu=at90s1200", "mmcu=attiny11", "mmcu=attiny12", "mmcu=attiny15", "mmcu=attiny28"},
     "-m avr1"},
    {{"mmcu=attiny22", "mmcu=attiny26", "mmcu=at90s2*", "mmcu=at90s4*", "mmcu=at90s8*",
      "mmcu=at90c8*", "mmcu=at86rf401", "mmcu=attiny13", "mmcu=attiny2313", "mmcu=attiny24",
      "mmcu=attiny25", "mmcu=attiny261", "mmcu=attiny4*", "mmcu=attiny8*"},
     "-m avr2"},
    {{"mmcu=atmega103", "mmcu=atmega603", "mmcu=at43*", "mmcu=at90usb82", "mmcu=at90usb162",
      "mmcu=at76*"},
     "-m avr3"},
    {{"mmcu=atmega8*", "mmcu=atmega48", "mmcu=at90pwm*"}, "-m avr4"},
    {{"mmcu=atmega16*", "mmcu=atmega32*", "mmcu=atmega406", "mmcu=atmega64*", "mmcu=atmega128*",
      "mmcu=at90can*", "mmcu=at90usb64*", "mmcu=at90usb128*", "mmcu=at94k"},
     "-m avr5"},
    {{"mmcu=atmega256*"}, "-m avr6"},
    {{"mmcu=atmega324*", "mmcu=atmega325*", "mmcu=atmega329*", "mmcu=atmega406",
      "mmcu=atmega48",   "mmcu=atmega88",   "mmcu=atmega64",   "mmcu=atmega644*",
      "mmcu=atmega645",  "mmcu=atmega6450", "mmcu=atmega649",  "mmcu=atmega6490",
      "mmcu=atmega128",  "mmcu=atmega162",  "mmcu=atmega164*", "mmcu=atmega165*",
      "mmcu=atmega168",  "mmcu=atmega169*", "mmcu=atmega8hva", "mmcu=atmega16hva",
      "mmcu=at90can*",   "mmcu=at90pwm*",   "mmcu=at90usb*"},
     " -Tdata 0x800100"},
    {{"mmcu=atmega640", "mmcu=atmega1280", "mmcu=atmega1281", "mmcu=atmega256*"},
     " -Tdata 0x800200"},
};
// Adding or removing a group means changing this number too, so a row lost in an edit stops the
// build.
static_assert(std::size(link_groups) == 9);

// One entry of crt_hostkit: the start file for the devices of the alternatives.
struct crt_entry {
  std::initializer_list<const char*> alternatives;
  // Bare file name; the %s that makes the driver search for it is added when the text is built.
  const char* file;
};

// Device names are matched in full here, so a device needs a row of its own. An architecture name
// shares the row of one device: -mmcu=avr5 selects crtm161.o. Without any -mmcu option, !mmcu*
// selects crts8515.o, in step with the avr2 emulation the link groups choose in that case.
const crt_entry crt_entries[] = {
    {{"mmcu=at90s1200", "mmcu=avr1"}, "crts1200.o"},
    {{"mmcu=attiny11"}, "crttn11.o"},
    {{"mmcu=attiny12"}, "crttn12.o"},
    {{"mmcu=attiny15"}, "crttn15.o"},
    {{"mmcu=attiny28"}, "crttn28.o"},
    {{"!mmcu*", "mmcu=at90s8515", "mmcu=avr2"}, "crts8515.o"},
    {{"mmcu=at90s2313"}, "crts2313.o"},
    {{"mmcu=at90s2323"}, "crts2323.o"},
    {{"mmcu=at90s2333"}, "crts2333.o"},
    {{"mmcu=at90s2343"}, "crts2343.o"},
    {{"mmcu=attiny22"}, "crttn22.o"},
    {{"mmcu=attiny26"}, "crttn26.o"},
    {{"mmcu=at90s4433"}, "crts4433.o"},
    {{"mmcu=at90s4414"}, "crts4414.o"},
    {{"mmcu=at90s4434"}, "crts4434.o"},
    {{"mmcu=at90c8534"}, "crtc8534.o"},
    {{"mmcu=at90s8535"}, "crts8535.o"},
    {{"mmcu=at86rf401"}, "crt86401.o"},
    {{"mmcu=attiny13"}, "crttn13.o"},
    {{"mmcu=attiny2313"}, "crttn2313.o"},
    {{"mmcu=attiny24"}, "crttn24.o"},
    {{"mmcu=attiny44"}, "crttn44.o"},
    {{"mmcu=attiny84"}, "crttn84.o"},
    {{"mmcu=attiny25"}, "crttn25.o"},
    {{"mmcu=attiny45"}, "crttn45.o"},
    {{"mmcu=attiny85"}, "crttn85.o"},
    {{"mmcu=attiny261"}, "crttn261.o"},
    {{"mmcu=attiny461"}, "crttn461.o"},
    {{"mmcu=attiny861"}, "crttn861.o"},
    {{"mmcu=atmega103", "mmcu=avr3"}, "crtm103.o"},
    {{"mmcu=atmega603"}, "crtm603.o"},
    {{"mmcu=at43usb320"}, "crt43320.o"},
    {{"mmcu=at43usb355"}, "crt43355.o"},
    {{"mmcu=at76c711"}, "crt76711.o"},
    {{"mmcu=atmega8", "mmcu=avr4"}, "crtm8.o"},
    {{"mmcu=atmega48"}, "crtm48.o"},
    {{"mmcu=atmega88"}, "crtm88.o"},
    {{"mmcu=atmega8515"}, "crtm8515.o"},
    {{"mmcu=atmega8535"}, "crtm8535.o"},
    {{"mmcu=at90pwm1"}, "crt90pwm1.o"},
    {{"mmcu=at90pwm2"}, "crt90pwm2.o"},
    {{"mmcu=at90pwm3"}, "crt90pwm3.o"},
    {{"mmcu=atmega16"}, "crtm16.o"},
    {{"mmcu=atmega161", "mmcu=avr5"}, "crtm161.o"},
    {{"mmcu=atmega162"}, "crtm162.o"},
    {{"mmcu=atmega163"}, "crtm163.o"},
    {{"mmcu=atmega164p"}, "crtm164p.o"},
    {{"mmcu=atmega165"}, "crtm165.o"},
    {{"mmcu=atmega165p"}, "crtm165p.o"},
    {{"mmcu=atmega168"}, "crtm168.o"},
    {{"mmcu=atmega169"}, "crtm169.o"},
    {{"mmcu=atmega169p"}, "crtm169p.o"},
    {{"mmcu=atmega32"}, "crtm32.o"},
    {{"mmcu=atmega323"}, "crtm323.o"},
    {{"mmcu=atmega324p"}, "crtm324p.o"},
    {{"mmcu=atmega325"}, "crtm325.o"},
    {{"mmcu=atmega325p"}, "crtm325p.o"},
    {{"mmcu=atmega3250"}, "crtm3250.o"},
    {{"mmcu=atmega3250p"}, "crtm3250p.o"},
    {{"mmcu=atmega329"}, "crtm329.o"},
    {{"mmcu=atmega329p"}, "crtm329p.o"},
    {{"mmcu=atmega3290"}, "crtm3290.o"},
    {{"mmcu=atmega3290p"}, "crtm3290p.o"},
    {{"mmcu=atmega406"}, "crtm406.o"},
    {{"mmcu=atmega64"}, "crtm64.o"},
    {{"mmcu=atmega640"}, "crtm640.o"},
    {{"mmcu=atmega644"}, "crtm644.o"},
    {{"mmcu=atmega644p"}, "crtm644p.o"},
    {{"mmcu=atmega645"}, "crtm645.o"},
    {{"mmcu=atmega6450"}, "crtm6450.o"},
    {{"mmcu=atmega649"}, "crtm649.o"},
    {{"mmcu=atmega6490"}, "crtm6490.o"},
    {{"mmcu=atmega128"}, "crtm128.o"},
    {{"mmcu=atmega1280"}, "crtm1280.o"},
    {{"mmcu=atmega1281"}, "crtm1281.o"},
    {{"mmcu=atmega8hva"}, "crtm8hva.o"},
    {{"mmcu=atmega16hva"}, "crtm16hva.o"},
    {{"mmcu=atmega2560"}, "crtm2560.o"},
    {{"mmcu=atmega2561"}, "crtm2561.o"},
    {{"mmcu=at90can32"}, "crtcan32.o"},
    {{"mmcu=at90can64"}, "crtcan64.o"},
    {{"mmcu=at90can128"}, "crtcan128.o"},
    {{"mmcu=at90usb82"}, "crtusb82.o"},
    {{"mmcu=at90usb162"}, "crtusb162.o"},
    {{"mmcu=at90usb646"}, "crtusb646.o"},
    {{"mmcu=at90usb647"}, "crtusb647.o"},
    {{"mmcu=at90usb1286"}, "crtusb1286.o"},
    {{"mmcu=at90usb1287"}, "crtusb1287.o"},
    {{"mmcu=at94k"}, "crtat94k.o"},
};
static_assert(std::size(crt_entries) == 89);

// "%{a|b:" with the alternatives joined by separator.
void append_group_head(std::string& out, std::initializer_list<const char*> alternatives,
                       const char* separator) {
  // The condition is left open: the caller must append the body and the closing brace, or the rest
  // of the spec would be read as part of it.
  out += "%{";
  bool first = true;
  for (const char* alternative : alternatives) {
    if (!first)
      out += separator;
    out += alternative;
    first = false;
  }
  out += ':';
}

// The string is built on the first call and never changes afterwards, so a pointer taken from it
// with c_str() stays valid until static objects are destroyed at exit.
const std::string& link_spec_text() {
  static const std::string text = [] {
    std::string out = " ";
    for (const link_group& group : link_groups) {
      // The blanks after the bar become part of the text, as in "%{mmcu=atmega640|
      // mmcu=atmega1280|  ...: -Tdata 0x800200}".
      append_group_head(out, group.alternatives, "|  ");
      out += group.text;
      out += '}';
    }
    out += ' ';
    return out;
  }();
  return text;
}

const std::string& crt_hostkit_text() {
  static const std::string text = [] {
    std::string out;
    for (const crt_entry& entry : crt_entries) {
      // A blank goes between entries but not before the first; an entry adds at least "%{", so
      // empty text means that none has been written yet.
      if (!out.empty())
        out += ' ';
      append_group_head(out, entry.alternatives, "|");
      out += entry.file;
      // The first row becomes "%{mmcu=at90s1200|mmcu=avr1:crts1200.o%s}".
      out += "%s}";
    }
    return out;
  }();
  return text;
}

}  // namespace

void set_builtin_spec_values(spec_table_state& table) {
  // %* stands for what the star matched, so -mmcu=atmega8 reaches the assembler unchanged.
  table.asm_spec = "%{mmcu=*:-mmcu=%*}";
  table.asm_debug = nullptr;
  table.asm_final_spec = "";
  table.asm_options = "%a %Y %{c:%W{o*}%{!o*:-o %w%b%O}}%{!c:-o %d%w%u%O}";
  table.invoke_as = "%{!S:-o %|.s |\n as %(asm_options) %m.s %A }";
  table.cpp_spec = "%{posix:-D_POSIX_SOURCE}";
  table.cpp_options =
      "%(cpp_unique_options) %1 %{m*} %{std*&ansi&trigraphs} %{W*&pedantic*} %{w} %{f*} "
      "%{g*:%{!g0:%{!fno-working-directory:-fworking-directory}}} %{O*} %{undef} "
      "%{save-temps:-fpch-preprocess}";
  table.cpp_debug_options = "%{d*}";
  // Dependency output follows -o when it is given: -MMD -o build/foo.o becomes "-MMD build/foo.d"
  // plus "-MQ build/foo.o", so the rule names the real object. Without -o, the file is named after
  // the input.
  table.cpp_unique_options =
      "%{C|CC:%{!E:%eTERN does not support -C or -CC without -E}} %{!Q:-quiet} %{nostdinc*} %{C} "
      "%{CC} %{v} %{I*&F*} %{P} %I %{MD:-MD %{!o:%b.d}%{o*:%.d%*}} %{MMD:-MMD "
      "%{!o:%b.d}%{o*:%.d%*}} %{M} %{MM} %{MF*} %{MG} %{MP} %{MQ*} %{MT*} "
      "%{!E:%{!M:%{!MM:%{MD|MMD:%{o*:-MQ %*}}}}} %{remap} %{g3:-dD} %{H} %C %{D*&U*&A*} %{i*} "
      "%Z %i %{fptrwatch:-D_PTRWATCH -include pw-runtime.h} %{fptrwatchth:-D_PTRWATCH "
      "-D_PTRWATCHTH -include pw-runtime.h} %{E|M|MM:%W{o*}}";
  table.trad_capable_cpp = "front1 -E %{traditional|ftraditional|traditional-cpp:-traditional-cpp}";
  // Null-check deletion is turned off here and in front1plus_spec because address zero is
  // ordinary, readable data space on classic AVR.
  table.front1_spec = "%{profile:-p} -fno-delete-null-pointer-checks";
  table.front1_options =
      "%{pg:%{fomit-frame-pointer:%e-pg and -fomit-frame-pointer are incompatible}} %1 "
      "%{!Q:-quiet} -dumpbase %B %{d*} %{m*} %{a*} %{c|S:%{o*:-auxbase-strip %*}%{!o*:-auxbase "
      "%b}}%{!c:%{!S:-auxbase %b}} %{g*} %{O*} %{W*&pedantic*} %{w} %{std*&ansi&trigraphs} "
      "%{v:-version} %{pg:-p} %{p} %{f*} %{undef} %{Qn:-fno-ident} %{--help:--help} "
      "%{--target-help:--target-help} %{!fsyntax-only:%{S:%W{o*}%{!o*:-o %b.s}}} "
      "%{fsyntax-only:-o %j} %{-param*} %{fptrwatch|fptrwatchth:-fno-builtin "
      "-fno-merge-constants} %{coverage:-fprofile-arcs -ftest-coverage}";
  // The first three flags are defaults that give way to their positive forms: passing -fexceptions
  // drops -fno-exceptions and leaves the other two in place.
  table.front1plus_spec = "%{!frtti:-fno-rtti}     %{!fenforce-eh-specs:-fno-enforce-eh-specs}     "
                          "%{!fexceptions:-fno-exceptions}     -fno-delete-null-pointer-checks";
  // %G expands libtern_spec and %L expands lib_spec, giving -ltern -lc -ltern for atmega8.
  // Archives are searched left to right, so the second -ltern resolves helpers that libc itself
  // pulls in.
  table.link_tern_c_sequence_spec = "%G %L %G";
  table.link_shield_spec = "%{fstack-protector|fstack-protector-all:-lshield_nonshared -lshield}";
  table.endfile_spec = "";
  table.link_spec = link_spec_text().c_str();
  // Nested negations act as a logical and: one match is enough to drop -lc. The devices are those
  // of the avr1 link group, and libtern_spec repeats the same conditions, so the three lists have
  // to change together.
  table.lib_spec = "%{!mmcu=at90s1*:%{!mmcu=attiny11:%{!mmcu=attiny12:%{!mmcu=attiny15:"
                   "%{!mmcu=attiny28: -lc }}}}}";
  // The allocator wraps, and pthread_create under -fptrwatchth, apply to -static links; main is
  // wrapped for static and dynamic links alike.
  table.pwwrap_spec =
      " %{static: %{fptrwatch|fptrwatchth:  --wrap=malloc --wrap=free --wrap=calloc "
      "--wrap=realloc --wrap=mmap --wrap=munmap --wrap=alloca} %{fptrwatchth: "
      "--wrap=pthread_create}} %{fptrwatch|fptrwatchth: --wrap=main}";
  table.pwlib_spec = "%{fptrwatch|fptrwatchth: -export-dynamic}";
  table.libtern_spec = "%{!mmcu=at90s1*:%{!mmcu=attiny11:%{!mmcu=attiny12:%{!mmcu=attiny15:"
                       "%{!mmcu=attiny28: -ltern }}}}}";
  // Resolved by name through the entry that extra_specs_1 returns, so the two spellings must stay
  // identical.
  table.startfile_spec = "%(crt_hostkit)";
  table.switches_need_spaces = "";
  table.cross_compile = "1";
  // The command-line scan sets the version again, and the library-variant
  // texts are built from their tables at start-up.
  table.compiler_version = version_number;
  table.multilib_select = "";
  table.multilib_defaults = "";
  table.multilib_extra = "";
  table.multilib_matches = "";
  table.multilib_exclusions = "";
  table.multilib_options = "mmcu=avr2/mmcu=avr3/mmcu=avr4/mmcu=avr5/mmcu=avr6";
  table.linker_name_spec = "ld";
  table.link_libtern_spec = "%D";
  table.md_exec_prefix = "";
  table.md_startfile_prefix = "";
  table.md_startfile_prefix_1 = "";
  table.startfile_prefix_spec = "";
  table.sysroot_spec = "--sysroot=%R";
  table.sysroot_suffix_spec = "";
  table.sysroot_hdrs_suffix_spec = "";
  // The outer conditions suppress linking for -fsyntax-only, -c, -M, -MM, -E and -S. Inside, order
  // matters: start files (%S) precede the objects (%o), and libraries follow the objects whose
  // symbols they resolve. The closing run of braces must match the nested conditions opened at the
  // front.
  table.link_command_spec =
      "%{!fsyntax-only:%{!c:%{!M:%{!MM:%{!E:%{!S:    %(linker) %l %{pie:-pie} %X %{o*} %{A} "
      "%{d} %{e*} %{m} %{N} %{n} %{r}    %{s} %{t} %{u*} %{x} %{z} %{Z} "
      "%{!A:%{!nostdlib:%{!nostartfiles:%S}}}    %{static:} %{L*} %(pwwrap) %(link_libtern) %o "
      "%(pwlib)    %{fprofile-arcs|fprofile-generate|coverage:-larcstat}    "
      "%{!nostdlib:%{!nodefaultlibs:%(link_shield) %(link_tern_c_sequence)}}    "
      "%{!A:%{!nostdlib:%{!nostartfiles:%E}}} %{T*} }}}}}}";
}

// Writes through count unconditionally, so it must not be null. The returned array has static
// storage and is not the caller's to free.
const extra_spec* extra_specs_1(int* count) {
  // Filled on the first call, which also builds the start-file text; that string outlives the
  // pointer stored here.
  static const extra_spec specs[] = {{"crt_hostkit", crt_hostkit_text().c_str()}};
  *count = static_cast<int>(std::size(specs));
  return specs;
}

}  // namespace tern
