/*
 * Decides which spec compiles an input and splits the input's name into the parts that specs refer
 * to. The built-in table is copied into the driver's context by init_compilers, which must run
 * before a lookup; add_compiler then appends entries, and searches run from the end so that these
 * win. A name is matched by suffix to an entry, whose spec may be an alias "@lang" that leads on
 * to the language's own entry. set_input is separate from the lookup and refills the name
 * variables for each input.
 */
#include "driver/compilers.h"

#include <cstring>

#include "driver/context.h"
#include "support/diagnostics.h"
#include "support/safe_ctype.h"

namespace tern {

namespace {

// With "-E", "-M" or "-MM" this just preprocesses. Otherwise front1 reads the source directly,
// unless "-save-temps", "-traditional-cpp" or "-no-integrated-cpp" asks for a separate
// preprocessor command, whose .i file front1 then reads with "-fpreprocessed". A newline inside
// the text ends one command and starts the next.
constexpr const char c_spec[] =
    "%{E|M|MM:%(trad_capable_cpp) %(cpp_options) %(cpp_debug_options)}      "
    "%{!E:%{!M:%{!MM:          %{traditional|ftraditional:%eOrca C no longer supports "
    "-traditional without -E}       %{!combine:\t  "
    "%{save-temps|traditional-cpp|no-integrated-cpp:%(trad_capable_cpp) \t\t%(cpp_options) -o "
    "%{save-temps:%b.i} %{!save-temps:%g.i} \n\t\t    front1 -fpreprocessed %{save-temps:%b.i} "
    "%{!save-temps:%g.i} \t\t\t%(front1_options)}\t  "
    "%{!save-temps:%{!traditional-cpp:%{!no-integrated-cpp:\t\tfront1 %(cpp_unique_options) "
    "%(front1_options)}}}          %{!fsyntax-only:%(invoke_as)}}       %{combine:\t  "
    "%{save-temps|traditional-cpp|no-integrated-cpp:%(trad_capable_cpp) \t\t%(cpp_options) -o "
    "%{save-temps:%b.i} %{!save-temps:%g.i}}\t  "
    "%{!save-temps:%{!traditional-cpp:%{!no-integrated-cpp:\t\tfront1 %(cpp_unique_options) "
    "%(front1_options)}}                %{!fsyntax-only:%(invoke_as)}}}}}}";

// Reached by the name "-" when no "-x" language is in force; without a language there is nothing
// but preprocessing to do, so "-E" is demanded.
constexpr const char stdin_spec[] =
    "%{!E:%e-E or -x required when input is from standard input}    %(trad_capable_cpp) "
    "%(cpp_options) %(cpp_debug_options)";

// Has the same two routes as c_spec but produces a precompiled header: named after the input with
// ".gch" added, or as "-o" says.
constexpr const char c_header_spec[] =
    "%{E|M|MM:%(trad_capable_cpp) %(cpp_options) %(cpp_debug_options)}      %{!E:%{!M:%{!MM:\t  "
    "%{save-temps|traditional-cpp|no-integrated-cpp:%(trad_capable_cpp) \t\t%(cpp_options) -o "
    "%{save-temps:%b.i} %{!save-temps:%g.i} \n\t\t    front1 -fpreprocessed %{save-temps:%b.i} "
    "%{!save-temps:%g.i} \t\t\t%(front1_options)                        -o %g.s "
    "%{!o*:--output-pch=%i.gch}                        %W{o*:--output-pch=%*}%V}\t  "
    "%{!save-temps:%{!traditional-cpp:%{!no-integrated-cpp:\t\tfront1 %(cpp_unique_options) "
    "%(front1_options)                    -o %g.s %{!o*:--output-pch=%i.gch}                    "
    "%W{o*:--output-pch=%*}%V}}}}}}";

// The input is preprocessed already, so "-E", "-M" and "-MM" leave no command to run.
constexpr const char cpp_output_spec[] =
    "%{!M:%{!MM:%{!E:front1 -fpreprocessed %i %(front1_options) %{!fsyntax-only:%(invoke_as)}}}}";

constexpr const char assembler_spec[] =
    "%{!M:%{!MM:%{!E:%{!S:as %(asm_debug) %(asm_options) %i %A }}}}";

// The preprocessor command stands outside the conditions. The assembler follows it unless "-M",
// "-MM", "-E" or "-S" is given.
constexpr const char assembler_with_cpp_spec[] =
    "%(trad_capable_cpp) -lang-asm %(cpp_options)      %{E|M|MM:%(cpp_debug_options)}      "
    "%{!M:%{!MM:%{!E:%{!S:-o %|.s |\n       as %(asm_debug) %(asm_options) %m.s %A }}}}";

// The first search: case counts.
bool suffix_matches(const char* suffix, const char* name, size_t length) {
  size_t suffix_len = strlen(suffix);
  if (strcmp(suffix, "-") == 0)
    return length == 1 && name[0] == '-';
  // The strict comparison demands something before the suffix, so a file named just ".c" does not
  // match ".c". It also keeps the subtraction from reaching in front of the name.
  return suffix_len < length && memcmp(name + length - suffix_len, suffix, suffix_len) == 0;
}

// The second search: a suffix without upper-case letters also matches an
// ending written in any case.
bool suffix_matches_ignoring_case(const char* suffix, const char* name, size_t length) {
  size_t suffix_len = strlen(suffix);
  if (strcmp(suffix, "-") == 0)
    return length == 1 && name[0] == '-';
  if (suffix_len >= length)
    return false;
  const char* ending = name + length - suffix_len;
  bool has_upper = false;
  for (size_t i = 0; i < suffix_len; i++) {
    if (to_lower(ending[i]) != to_lower(suffix[i]))
      return false;
    // Looks at the table's suffix, not at the name: "FOO.CC" may match ".cc", but "x.Cpp" may not
    // match ".CPP".
    has_upper = has_upper || is_upper(suffix[i]);
  }
  return !has_upper || memcmp(ending, suffix, suffix_len) == 0;
}

// Language names are compared with their case. A failed lookup is reported here and gives null,
// the same result as for a linker input, so the caller cannot tell the two apart by the pointer.
compiler* lookup_language(driver_context& ctx, const char* language) {
  // Starts below the closing entry, whose null suffix must not be read.
  for (int i = ctx.comp.n_compilers - 1; i >= 0; i--) {
    compiler& cp = ctx.comp.compilers[i];
    if (cp.suffix[0] == '@' && strcmp(cp.suffix + 1, language) == 0)
      return &cp;
  }
  error(ctx.diag, "language %s not recognized", language);
  return nullptr;
}

compiler* search_from_last(driver_context& ctx, const char* name, size_t length,
                           bool (*matches)(const char*, const char*, size_t)) {
  for (int i = ctx.comp.n_compilers - 1; i >= 0; i--) {
    compiler& cp = ctx.comp.compilers[i];
    if (matches(cp.suffix, name, length))
      return &cp;
  }
  return nullptr;
}

}  // namespace

// The rows and n_default_compilers must change together. With too few rows the array is filled up
// with null entries that init_compilers counts as in use, and a search would then read a null
// suffix. An alias row such as ".c" needs its "@c" row.
const compiler default_compilers[n_default_compilers] = {
    {".m", "#Objective-C", nullptr, 0, 0},
    {".mi", "#Objective-C", nullptr, 0, 0},
    {".mm", "#Objective-C++", nullptr, 0, 0},
    {".M", "#Objective-C++", nullptr, 0, 0},
    {".mii", "#Objective-C++", nullptr, 0, 0},
    {".cc", "#C++", nullptr, 0, 0},
    {".cxx", "#C++", nullptr, 0, 0},
    {".cpp", "#C++", nullptr, 0, 0},
    {".cp", "#C++", nullptr, 0, 0},
    {".c++", "#C++", nullptr, 0, 0},
    {".C", "#C++", nullptr, 0, 0},
    {".CPP", "#C++", nullptr, 0, 0},
    {".ii", "#C++", nullptr, 0, 0},
    {".ads", "#Ada", nullptr, 0, 0},
    {".adb", "#Ada", nullptr, 0, 0},
    {".f", "#Fortran", nullptr, 0, 0},
    {".for", "#Fortran", nullptr, 0, 0},
    {".fpp", "#Fortran", nullptr, 0, 0},
    {".F", "#Fortran", nullptr, 0, 0},
    {".FOR", "#Fortran", nullptr, 0, 0},
    {".FPP", "#Fortran", nullptr, 0, 0},
    {".f90", "#Fortran", nullptr, 0, 0},
    {".f95", "#Fortran", nullptr, 0, 0},
    {".F90", "#Fortran", nullptr, 0, 0},
    {".F95", "#Fortran", nullptr, 0, 0},
    {".r", "#Ratfor", nullptr, 0, 0},
    {".p", "#Pascal", nullptr, 0, 0},
    {".pas", "#Pascal", nullptr, 0, 0},
    {".java", "#Java", nullptr, 0, 0},
    {".class", "#Java", nullptr, 0, 0},
    {".zip", "#Java", nullptr, 0, 0},
    {".jar", "#Java", nullptr, 0, 0},
    {".c", "@c", nullptr, 1, 1},
    {"@c", c_spec, nullptr, 1, 1},
    {"-", stdin_spec, nullptr, 0, 0},
    {".h", "@c-header", nullptr, 0, 0},
    {"@c-header", c_header_spec, nullptr, 0, 0},
    {".i", "@cpp-output", nullptr, 1, 0},
    {"@cpp-output", cpp_output_spec, nullptr, 1, 0},
    {".s", "@assembler", nullptr, 1, 0},
    {"@assembler", assembler_spec, nullptr, 1, 0},
    {".S", "@assembler-with-cpp", nullptr, 1, 0},
    {"@assembler-with-cpp", assembler_with_cpp_spec, nullptr, 1, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

void init_compilers(driver_context& ctx) {
  ctx.comp.compilers.assign(default_compilers, default_compilers + n_default_compilers);
  // The closing null entry is stored but not counted: 44 entries give 43 in use.
  ctx.comp.n_compilers = n_default_compilers - 1;
}

// Keeps the suffix and spec pointers without copying the texts, so these must live as long as the
// table.
void add_compiler(driver_context& ctx, const char* suffix, const char* spec) {
  compiler_state& comp = ctx.comp;
  // Entries stay where they are: inputs keep pointers to them.
  if (comp.compilers.size() <= static_cast<size_t>(comp.n_compilers))
    comp.compilers.resize(comp.n_compilers + 1);
  // Overwrites the closing null entry, and the push_back below puts a new one behind it. Growing a
  // deque at its end does not move its elements.
  comp.compilers[comp.n_compilers] = {suffix, spec, nullptr, 0, 0};
  comp.compilers.push_back({nullptr, nullptr, nullptr, 0, 0});
  comp.n_compilers++;
}

compiler* lookup_compiler(driver_context& ctx, const char* name, size_t length,
                          const char* language) {
  if (language && language[0] == '*')
    return nullptr;
  if (language)
    return lookup_language(ctx, language);
  if (!name)
    return nullptr;

  // The exact search covers the whole table before case is ignored. Otherwise "foo.C" would meet
  // ".c" first, coming from the end, and be compiled as C instead of C++.
  compiler* cp = search_from_last(ctx, name, length, suffix_matches);
  if (!cp)
    cp = search_from_last(ctx, name, length, suffix_matches_ignoring_case);
  if (!cp)
    return nullptr;
  // A spec starting with "#" is returned as it is, so the caller has to notice that the language
  // is not installed.
  if (cp->spec[0] != '@')
    return cp;
  // Follows one alias step: ".c" has "@c", which leads to the entry holding c_spec. The spec found
  // there is not examined for a further alias.
  return lookup_language(ctx, cp->spec + 1);
}

void set_input(driver_context& ctx, const char* name) {
  compiler_state& comp = ctx.comp;
  const host_values& host = *ctx.host;
  // The pointers set here lead into name itself, which must therefore outlive their use.
  comp.input_filename = name;
  comp.input_filename_length = static_cast<int>(strlen(name));

  const char* p = name;
  // "c:x" has the basename "x" on a host with drive letters. Testing p[0] first keeps an empty
  // name from being read past its end.
  if (host.has_drive_letters && p[0] != '\0' && p[1] == ':')
    p += 2;
  comp.input_basename = p;
  for (; *p; p++)
    if (is_dir_separator(*p, host))
      comp.input_basename = p + 1;

  const char* base = comp.input_basename;
  int length = static_cast<int>(strlen(base));
  comp.suffixed_basename_length = length;
  comp.basename_length = length;
  comp.input_suffix = "";
  // Starts at the closing null and walks back to the last dot, or to the start of the basename if
  // there is none.
  const char* dot = base + length;
  while (dot != base && *dot != '.')
    dot--;
  // A dot in first place does not begin a suffix: ".profile" keeps length 8 and suffix "". "a."
  // does have one, an empty suffix, and its length is 1.
  if (*dot == '.' && dot != base) {
    comp.basename_length = static_cast<int>(dot - base);
    comp.input_suffix = dot + 1;
  }
  // Cleared so that what was noted for the previous input is not taken for this one.
  comp.input_stat_set = 0;
}

}  // namespace tern
