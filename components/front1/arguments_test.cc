/*
 * Checks how front1's command line is read into a request, and which words of the compiler
 * proper's command come of it, without starting a compiler. The tests parse a short option list,
 * look at the request's fields, and in many cases hand the request with a small made-up
 * environment to frontend_command to search the resulting words. Tables of cases cover the options
 * that are translated, dropped or refused. The tests share the helpers below but no state, so
 * their order does not matter.
 */
#include "components/front1/arguments.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "components/front1/frontend_command.h"

namespace tern::front1 {
namespace {

// Reads in C mode, since the second parameter keeps its default of false. Tests of C++ mode call
// parse_front1_arguments with true instead.
front1_request parse(std::vector<std::string> args) { return parse_front1_arguments(args); }

// Compares whole words at any position: an option and its separate value are two words, and a hit
// says nothing about their order.
bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// A dialect choice for the compiler proper.
bool is_std(const std::string& word) { return word.rfind("-std=", 0) == 0; }

// A switch of the inline semantics of the 1989 C dialect.
bool is_old_inline_switch(const std::string& word) {
  // "89-inline" has 9 characters, so "-fgnu89-inline" with its 14 is compared from position 5. The
  // length test must come first: for a word shorter than 9 the subtraction would wrap around and
  // compare would throw.
  return word.size() > 11 && word.compare(word.size() - 9, 9, "89-inline") == 0;
}

// The command line the driver's specs give for "-mmcu=atmega8 -Os -c blink.c".
TEST(Front1Arguments, SpecCommandLine) {
  // The input stands among the options and "-quiet" comes twice, so this also shows that neither
  // position nor repetition disturbs the reading.
  front1_request r = parse({"-quiet", "-iprefix", "/r/lib/tern/avr/4.1.2/", "-DX=1", "blink.c",
                            "-fno-delete-null-pointer-checks", "-quiet", "-dumpbase", "blink.c",
                            "-mmcu=atmega8", "-auxbase", "blink", "-Os", "-o", "/tmp/ccAbcdef.s"});
  EXPECT_TRUE(r.errors.empty());
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_EQ(r.inputs, std::vector<std::string>{"blink.c"});
  EXPECT_EQ(r.output, "/tmp/ccAbcdef.s");
  EXPECT_EQ(r.device, "atmega8");
  EXPECT_EQ(r.dumpbase, "blink.c");
  // Comparing the whole list checks the order and also what is absent: "-quiet", "-dumpbase",
  // "-auxbase", "-mmcu=" and "-o" leave nothing here. "-DX=1" is split into two words, and "-Os"
  // brings an "-mllvm" pair with it.
  EXPECT_EQ(r.frontend_options,
            (std::vector<std::string>{"-iprefix", "/r/lib/tern/avr/4.1.2/", "-D", "X=1",
                                      "-fno-delete-null-pointer-checks", "-Os", "-mllvm",
                                      "-inline-threshold=5"}));
}

// What happens to the options firmware makefiles pass, and to the ones LLVM lacks.
TEST(Front1Arguments, OptionFates) {
  struct {
    const char* option;
    std::vector<std::string> frontend;  // what the compiler proper gets
    // A row with an empty list and both flags false is an option that is accepted and dropped
    // silently.
    bool warning, error;
  } cases[] = {
      {"-funsigned-char", {"-fno-signed-char"}, false, false},
      {"-fpack-struct", {"-fpack-struct=1"}, false, false},
      {"-fshort-enums", {"-fshort-enums"}, false, false},
      {"-ffunction-sections", {"-ffunction-sections"}, false, false},
      {"-Wstrict-prototypes", {"-Wstrict-prototypes"}, false, false},
      {"-std=gnu99", {"-std=gnu99"}, false, false},
      {"-ansi", {"-std=c89"}, false, false},
      {"-W", {"-Wextra"}, false, false},
      {"-O", {"-O1"}, false, false},
      {"-g", {"-debug-info-kind=limited", "-dwarf-version=4"}, false, false},
      {"-g3", {"-debug-info-kind=limited", "-dwarf-version=4", "-debug-info-macro"}, false, false},
      {"-gdwarf-2", {"-debug-info-kind=limited", "-dwarf-version=2"}, false, false},
      {"-fworking-directory", {}, false, false},
      {"-fpch-preprocess", {}, false, false},
      {"-mcall-prologues", {"-target-feature", "+call-prologues"}, false, false},
      {"-mno-call-prologues", {"-target-feature", "-call-prologues"}, false, false},
      // The size switches of AVR makefiles: what LLVM can be told, or nothing, without a word.
      {"-mshort-calls", {"-target-feature", "-jmpcall"}, false, false},
      {"-fno-inline-small-functions", {"-mllvm", "-tern-no-inline-small-functions"}, false, false},
      {"-fno-tree-scev-cprop", {"-mllvm", "-replexitval=never"}, false, false},
      {"-fno-jump-tables", {"-fno-jump-tables"}, false, false},
      {"-fno-split-wide-types", {}, false, false},
      {"-mstrict-X", {}, false, false},
      {"-fno-tree-loop-optimize", {}, true, false},
      {"-mint8", {}, false, true},
      {"-ffixed-r2", {}, false, true},
      {"-fno-short-double", {}, false, true},
      {"-bogus", {}, false, true},
  };
  for (const auto& c : cases) {
    // Every option gets a parse of its own, so a warning or error can only come from the row being
    // tested.
    front1_request r = parse({c.option, "x.c"});
    EXPECT_EQ(r.frontend_options, c.frontend) << c.option;
    // Only the presence of a warning counts here; the next test compares the texts.
    EXPECT_EQ(!r.warnings.empty(), c.warning) << c.option;
    EXPECT_EQ(!r.errors.empty(), c.error) << c.option;
  }
}

// Each kind of dropped option says why it is dropped.
TEST(Front1Arguments, DroppedOptionsGiveTheirReason) {
  // These reasons are compared word for word with the parser's warnings, so a change of wording
  // there has to be made here too.
  const std::string optimiser =
      "LLVM's optimiser has no such switch; it only tunes the generated code";
  const std::string lto = "it only tunes how the link-time optimiser works; tern optimises the "
                          "whole program as one piece";
  const std::string looks = "LLVM's diagnostics have no such switch; it only changes how "
                            "messages are shown";
  const std::string dump = "the compiler proper has no such dump";
  const std::string instrument = "LLVM cannot instrument AVR code";
  const std::string statically = "AVR programs are linked statically, without shared "
                                 "libraries, so it would change nothing";
  const std::string names = "file names are written into the output as they are given";
  struct {
    const char* option;
    std::string reason;
  } cases[] = {
      {"-fno-tree-loop-optimize", optimiser},
      {"-fgcse-after-reload", optimiser},
      {"-fno-tree-vrp", optimiser},
      {"-finline-limit=3", optimiser},
      {"-fwhole-program", optimiser},
      {"-flto-partition=none", lto},
      {"-flto-compression-level=3", lto},
      {"-fdiagnostics-show-caret", looks},
      {"-fno-diagnostics-show-labels", looks},
      {"-fmax-errors=5", looks},
      {"-fdump-tree-all", dump},
      {"-fopt-info-vec", dump},
      {"-fsanitize=address", instrument},
      {"-fstack-check", instrument},
      {"-fsplit-stack", instrument},
      {"-fvisibility=hidden", statically},
      {"-fno-plt", statically},
      {"-fdebug-prefix-map=/a=/b", names},
      {"-ffile-prefix-map=/a=/b", names},
      {"-frecord-command-line", "the command line is not recorded in the object"},
      {"-fkeep-inline-functions", "LLVM writes no copy of an inline function that nothing "
                                  "calls; only a debugger could call one"},
      {"-fno-such-thing", "front1 does not know this switch"},
  };
  for (const auto& c : cases) {
    front1_request r = parse({c.option, "x.c"});
    // Comparing with a list of one text also proves that there is no second warning. For
    // "-fno-plt" the text is "option '-fno-plt' is ignored: " followed by the reason in
    // `statically`.
    EXPECT_EQ(r.warnings, std::vector<std::string>{std::string("option '") + c.option +
                                                   "' is ignored: " + c.reason});
    EXPECT_TRUE(r.frontend_options.empty() && r.errors.empty()) << c.option;
  }
  // The companions of options that are not needed change nothing, and need no word.
  for (const char* quiet :
       {"-fno-lto", "-ffat-lto-objects", "-fno-fat-lto-objects", "-fuse-linker-plugin",
        "-fno-sanitize=all", "-fno-stack-protector", "-fno-pic", "-fno-PIE", "-fplt"}) {
    front1_request r = parse({quiet, "x.c"});
    EXPECT_TRUE(r.warnings.empty() && r.frontend_options.empty()) << quiet;
  }
  // The switch of the 1989 inline semantics that front1 gives the default C dialect passes as
  // it is; its negative form has no counterpart.
  compile_environment env;
  // The compiler's name is enough for this environment, because the other lists only add words to
  // the command.
  env.clang = "clang";
  // The switch is looked up in the command built for a plain C input instead of being spelled out
  // again, so the check follows whatever default common_part gives.
  std::vector<std::string> c_default = frontend_command(parse({"x.c"}), env, "x.c", "x.s");
  auto old_inline = std::find_if(c_default.begin(), c_default.end(), is_old_inline_switch);
  // This has to be an ASSERT: the iterator is dereferenced in the lines that follow, which is not
  // allowed at the end of the list.
  ASSERT_NE(old_inline, c_default.end());
  EXPECT_EQ(parse({*old_inline, "x.c"}).frontend_options, std::vector<std::string>{*old_inline});
  // substr(2) removes "-f", so "-fgnu89-inline" turns into "-fno-gnu89-inline".
  std::string negative = "-fno-" + old_inline->substr(2);
  front1_request n = parse({negative, "x.c"});
  EXPECT_EQ(n.warnings, std::vector<std::string>{"option '" + negative +
                                                 "' is ignored: LLVM's compiler proper has no "
                                                 "such switch; inline functions follow the C "
                                                 "dialect that -std chooses"});
  EXPECT_TRUE(n.frontend_options.empty());
}

TEST(Front1Arguments, EachDroppedOptionWarnsOnce) {
  // The two expected warnings are one for "-mtiny-stack", although it is given twice, and one for
  // "--param" together with its value.
  front1_request r =
      parse({"-mtiny-stack", "x.c", "-mtiny-stack", "--param", "max-inline-insns=3"});
  EXPECT_EQ(r.warnings.size(), 2u);
}

TEST(Front1Arguments, DependencyOptions) {
  // "-MD" takes the next word as the rules' file, so deps_file is set without any "-MF".
  front1_request r = parse({"-E", "-MD", "out.d", "-MQ", "out.o", "-MP", "a.c", "-o", "a.i"});
  ASSERT_TRUE(r.errors.empty());
  EXPECT_TRUE(r.deps_with_output);
  EXPECT_EQ(r.deps_file, "out.d");
  // The braces fill the environment by position: the compiler, the include directories, then the
  // device macros.
  compile_environment env{"clang", {"/r/avr/include"}, {"-D__AVR_ARCH__=4"}, {}};
  std::vector<std::string> cmd = frontend_command(r, env, "a.c", "a.i");
  EXPECT_TRUE(has(cmd, "-dependency-file"));
  // The compiler proper knows "-MT" only; the "-MQ" target arrives quoted, and no default one
  // is added.
  EXPECT_FALSE(has(cmd, "-MQ"));
  EXPECT_EQ(std::count(cmd.begin(), cmd.end(), "-MT"), 1);
  EXPECT_EQ(*(std::find(cmd.begin(), cmd.end(), "-MT") + 1), "out.o");
  // "-MD" leaves deps_system_headers at true, where "-MM" below clears it; the flag decides
  // whether this word is added.
  EXPECT_TRUE(has(cmd, "-sys-header-deps"));
  EXPECT_TRUE(has(cmd, "-MP"));

  // Neither a target nor a file is given. The default target loses both directory and suffix, so
  // dir/a.c gives a.o, and the rules go to the output "-".
  front1_request m = parse({"-E", "-MM", "dir/a.c"});
  std::vector<std::string> mcmd = frontend_command(m, env, "dir/a.c", "-");
  EXPECT_TRUE(has(mcmd, "a.o"));  // default target
  EXPECT_FALSE(has(mcmd, "-sys-header-deps"));
  // frontend_command appends the output last, which is why back() reads it.
  EXPECT_EQ(mcmd.back(), "/dev/null");  // the rules replace the preprocessed text
}

TEST(Front1Command, QuotesTargetsForMake) {
  // Each backslash is written twice in these literals. In the last row the target has two
  // backslashes before a blank: they are doubled to four and a fifth escapes the blank. The single
  // backslash in "a\\b" is not followed by a blank and stays as it is.
  struct {
    const char* target;
    const char* quoted;
  } cases[] = {
      {"obj/a.o", "obj/a.o"}, {"a b.o", "a\\ b.o"},
      {"a\tb", "a\\\tb"},     {"$(DIR)/a.o", "$$(DIR)/a.o"},
      {"a#1.o", "a\\#1.o"},   {"a\\ b", "a\\\\\\ b"},
      {"a\\b", "a\\b"},       {"a\\\\ b", "a\\\\\\\\\\ b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(make_quoted_target(c.target), c.quoted) << c.target;

  front1_request r = parse({"-E", "-MM", "-MQ", "$x y", "-MT", "$z", "a.c"});
  compile_environment env{"clang", {}, {}, {}};
  std::vector<std::string> cmd = frontend_command(r, env, "a.c", "-");
  // find stops at the first "-MT", and the targets keep their command-line order, so offsets 1 to
  // 3 reach the first target, the second "-MT" and the second target.
  auto first = std::find(cmd.begin(), cmd.end(), "-MT");
  ASSERT_NE(first, cmd.end());
  // "$x y" came by "-MQ": the dollar is doubled and the blank gets a backslash.
  EXPECT_EQ(*(first + 1), "$$x\\ y");
  EXPECT_EQ(*(first + 2), "-MT");
  EXPECT_EQ(*(first + 3), "$z");  // "-MT" targets are written as given
  front1_request d = parse({"-E", "-M", "my dir/my file.c"});
  EXPECT_TRUE(has(frontend_command(d, env, "my dir/my file.c", "-"), "my\\ file.o"));
}

TEST(Front1Arguments, IncludeSplitMakesEarlierDirectoriesQuoteOnly) {
  // "-I-" leaves no word of its own, but it changes the meaning of the "-Ia" before it: what "-Ia"
  // becomes depends on an option that follows.
  front1_request r = parse({"-Ia", "-I-", "-Ib", "x.c"});
  EXPECT_EQ(r.frontend_options, (std::vector<std::string>{"-iquote", "a", "-I", "b"}));
}

TEST(Front1Command, KeepsHostHeadersOutAndNamesTheDevice) {
  front1_request r = parse({"-mmcu=atmega328p", "x.c"});
  compile_environment env{"clang", {"/r/avr/include"}, {"-D__AVR_ARCH__=5"}, {}};
  std::vector<std::string> cmd = frontend_command(r, env, "x.c", "x.s");
  EXPECT_TRUE(has(cmd, "-nostdsysteminc"));
  EXPECT_TRUE(has(cmd, "atmega328p"));
  EXPECT_TRUE(has(cmd, "/r/avr/include"));
  EXPECT_TRUE(has(cmd, "-D__AVR_ARCH__=5"));
  EXPECT_TRUE(has(cmd, "-std=gnu99"));
  EXPECT_TRUE(has(cmd, "-fno-use-init-array"));

  // The same environment as above, so the include directory is left out because of "-nostdinc" and
  // not because there is none. "-std=c99" sets have_std, which suppresses the default dialect.
  front1_request n = parse({"-nostdinc", "-std=c99", "x.c"});
  std::vector<std::string> ncmd = frontend_command(n, env, "x.c", "x.s");
  EXPECT_FALSE(has(ncmd, "/r/avr/include"));
  EXPECT_FALSE(has(ncmd, "-std=gnu99"));
}

// front1plus: C++ inputs by default, the C++ dialect and the firmware defaults, each of which
// can be turned back on except exceptions.
TEST(Front1CplusplusMode, LanguageDialectAndRunTimeDefaults) {
  compile_environment env{"clang", {"/r/avr/include"}, {}, {}};
  // Parses in C++ mode and builds the command. The input name handed to frontend_command is fixed,
  // so the language seen in the result comes from the request.
  auto command = [&](std::vector<std::string> args) {
    front1_request r = parse_front1_arguments(args, true);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    return frontend_command(r, env, "x.cc", "x.s");
  };
  auto language = [](const std::vector<std::string>& cmd) {
    // The word after "-x" can be read without a check, since frontend_command adds "-x" and a
    // language on every path.
    return *(std::find(cmd.begin(), cmd.end(), "-x") + 1);
  };
  std::vector<std::string> cmd = command({"x.cc"});
  EXPECT_EQ(language(cmd), "c++");
  for (const char* expected : {"-fno-rtti", "-fno-threadsafe-statics", "-fno-use-cxa-atexit",
                               "-D__STDC_LIMIT_MACROS", "-fno-finite-loops"})
    EXPECT_TRUE(has(cmd, expected)) << expected;
  // The compiler proper lets -ffinite-loops win wherever it stands: front1 gives it the last
  // choice only.
  auto loops = [&](std::vector<std::string> args) {
    std::vector<std::string> c = command(args);
    // Packs both counts into one number: the tens count "-ffinite-loops", the units
    // "-fno-finite-loops". 10 or 1 means exactly one of the two, given once; 11 would mean that
    // both were passed on.
    return std::count(c.begin(), c.end(), "-ffinite-loops") * 10 +
           std::count(c.begin(), c.end(), "-fno-finite-loops");
  };
  EXPECT_EQ(loops({"-ffinite-loops", "x.cc"}), 10);
  EXPECT_EQ(loops({"-ffinite-loops", "-fno-finite-loops", "x.cc"}), 1);
  EXPECT_EQ(loops({"-fno-finite-loops", "-ffinite-loops", "x.cc"}), 10);
  // C keeps its own rule unless told.
  auto c_loops = [&](std::vector<std::string> args) {
    std::vector<std::string> c = frontend_command(parse_front1_arguments(args), env, "x.c", "x.s");
    return std::count(c.begin(), c.end(), "-ffinite-loops") * 10 +
           std::count(c.begin(), c.end(), "-fno-finite-loops");
  };
  // With finite_loops unset, comparing it with true and with false both fail, and the language is
  // not C++, so neither word is added.
  EXPECT_EQ(c_loops({"x.c"}), 0);
  EXPECT_EQ(c_loops({"-fno-finite-loops", "x.c"}), 1);
  // The dialect is the compiler proper's default (C++17 with the usual extensions), and the
  // C-only settings stay out of C++.
  EXPECT_EQ(std::count_if(cmd.begin(), cmd.end(), is_std), 0);
  EXPECT_EQ(std::count_if(cmd.begin(), cmd.end(), is_old_inline_switch), 0);
  for (const char* unexpected :
       {"-fcommon", "-Wno-error=implicit-function-declaration", "-fexceptions"})
    EXPECT_FALSE(has(cmd, unexpected)) << unexpected;

  EXPECT_EQ(language(command({"-fpreprocessed", "x.ii"})), "c++-cpp-output");
  EXPECT_EQ(language(command({"-x", "c++-cpp-output", "x.ii"})), "c++-cpp-output");
  // The request's language, not the mode, selects the settings in common_part, so "-x c" gives an
  // ordinary C compile even here.
  EXPECT_EQ(language(command({"-x", "c", "x.c"})), "c");
  EXPECT_EQ(language(command({"-x", "c++", "x.c"})), "c++");

  cmd = command({"-frtti", "-fthreadsafe-statics", "-std=c++20", "x.cc"});
  EXPECT_FALSE(has(cmd, "-fno-rtti"));
  EXPECT_FALSE(has(cmd, "-fno-threadsafe-statics"));
  EXPECT_TRUE(has(cmd, "-std=c++20"));
  EXPECT_EQ(std::count_if(cmd.begin(), cmd.end(), is_std), 1);
  // The last of a pair counts; what the driver's specs add is taken silently.
  cmd = command({"-frtti", "-fno-rtti", "-fno-enforce-eh-specs", "-fno-exceptions", "x.cc"});
  EXPECT_TRUE(has(cmd, "-fno-rtti"));
  // The same "-ansi" stands for "-std=c89" in C mode, as the table of option fates shows.
  EXPECT_TRUE(has(command({"-ansi", "x.cc"}), "-std=c++98"));

  for (const char* refused : {"-fexceptions", "-fcxx-exceptions"}) {
    front1_request r = parse_front1_arguments({refused, "x.cc"}, true);
    // The count is asserted first because errors[0] is read next; only a fragment of the message
    // is fixed by this test.
    ASSERT_EQ(r.errors.size(), 1u) << refused;
    EXPECT_NE(r.errors[0].find("no unwinder"), std::string::npos) << r.errors[0];
  }
  EXPECT_TRUE(parse_front1_arguments({"-fpermissive", "x.cc"}, true).warnings.empty());
  // For C++ input common_part passes "-fno-use-cxa-atexit" in any case, so the request for the
  // opposite is dropped with a warning.
  EXPECT_EQ(parse_front1_arguments({"-fuse-cxa-atexit", "x.cc"}, true).warnings.size(), 1u);
}

// front1 itself stays a C compiler: C++ options and languages are not taken there.
TEST(Front1CplusplusMode, OnlyUnderItsOwnName) {
  EXPECT_FALSE(parse({"-x", "c++", "x.c"}).errors.empty());
  // "-fexceptions", refused in C++ mode, is passed through in C mode without an error.
  front1_request r = parse({"-fexceptions", "-ansi", "x.c"});
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.frontend_options, (std::vector<std::string>{"-fexceptions", "-std=c89"}));
}

}  // namespace
}  // namespace tern::front1

namespace tern::front1 {
namespace {

// Colour, stack-usage files and frame-size warnings reach the compiler proper's command.
TEST(Front1Arguments, MessagesAndStackUsage) {
  using colour = front1_request::colour_choice;
  // Rows with two options show that the last one decides, whichever spelling is used.
  const struct {
    std::vector<std::string> args;
    colour expected;
  } colours[] = {
      {{}, colour::AUTO},
      {{"-fdiagnostics-color"}, colour::ALWAYS},
      {{"-fdiagnostics-color=always"}, colour::ALWAYS},
      {{"-fcolor-diagnostics"}, colour::ALWAYS},
      {{"-fcolor-diagnostics", "-fno-diagnostics-color"}, colour::NEVER},
      {{"-fdiagnostics-color=never"}, colour::NEVER},
      {{"-fno-color-diagnostics"}, colour::NEVER},
      {{"-fcolor-diagnostics", "-fdiagnostics-color=auto"}, colour::AUTO},
  };
  for (const auto& c : colours) {
    std::vector<std::string> args = c.args;
    // Appending the input also keeps args.front() valid for the row without options.
    args.push_back("x.c");
    front1_request r = parse(args);
    EXPECT_TRUE(r.warnings.empty() && r.errors.empty()) << args.front();
    EXPECT_EQ(r.colour, c.expected) << args.front();
  }
  // An unknown WHEN is an error and does not fall back to "auto".
  EXPECT_FALSE(parse({"-fdiagnostics-color=sometimes", "x.c"}).errors.empty());

  compile_environment env;
  env.clang = "clang";
  front1_request always = parse({"-fdiagnostics-color=always", "x.c"});
  EXPECT_TRUE(has(frontend_command(always, env, "x.c", "x.s"), "-fcolor-diagnostics"));
  front1_request never = parse({"-fdiagnostics-color=never", "x.c"});
  // common_part adds a word for ALWAYS alone; NEVER is expressed by leaving that word out.
  EXPECT_FALSE(has(frontend_command(never, env, "x.c", "x.s"), "-fcolor-diagnostics"));

  // The .su file lies beside the object: "-auxbase-strip obj/x.o" gives obj/x.su.
  const struct {
    std::vector<std::string> args;
    // nullptr marks a row in which no stack usage file may be asked for.
    const char* file;
  } stack_usage[] = {
      {{"-fstack-usage", "-auxbase-strip", "obj/x.o", "src/x.c"}, "obj/x.su"},
      {{"-fstack-usage", "-auxbase", "x", "src/x.c"}, "x.su"},
      {{"-fstack-usage", "src/x.c"}, "x.su"},
      {{"-fstack-usage", "-fno-stack-usage", "src/x.c"}, nullptr},
  };
  for (const auto& c : stack_usage) {
    front1_request r = parse(c.args);
    EXPECT_TRUE(r.warnings.empty() && r.errors.empty());
    // Without "-auxbase" the name comes from the input: src/x.c gives the default target x.o, its
    // last two characters are cut off, and ".su" makes x.su, without the directory.
    std::vector<std::string> cmd = frontend_command(r, env, "src/x.c", "x.s");
    auto it = std::find(cmd.begin(), cmd.end(), "-stack-usage-file");
    if (!c.file) {
      EXPECT_EQ(it, cmd.end());
      continue;
    }
    ASSERT_NE(it, cmd.end()) << c.file;
    ASSERT_NE(it + 1, cmd.end());
    EXPECT_EQ(*(it + 1), c.file);
  }
  // Both spellings are translated to the same single option, with the limit carried over.
  for (const char* w : {"-Wframe-larger-than=100", "-Wstack-usage=100"})
    EXPECT_EQ(parse({w, "x.c"}).frontend_options, std::vector<std::string>{"-fwarn-stack-size=100"})
        << w;
}

// Assembly only the assembler reads (the driver's temporary) goes without comments.
TEST(Front1Command, TerseAssemblyForTheAssemblerOnly) {
  compile_environment env;
  env.clang = "clang";
  front1_request r = parse({"x.c"});
  EXPECT_FALSE(has(frontend_command(r, env, "x.c", "x.s"), "-fno-verbose-asm"));
  // The flag is set by hand because frontend_command reads only the flag; the temporary-looking
  // output name passed below has no influence on it.
  r.terse_assembly = true;
  EXPECT_TRUE(has(frontend_command(r, env, "x.c", "/tmp/ccAb12Cd.s"), "-fno-verbose-asm"));
}

// "-flto" in any form asks for the program's IR in the object, for the compile and not for
// preprocessing; a later "-fno-lto" takes it back.
TEST(Front1Arguments, LinkTimeOptimisation) {
  const struct {
    std::vector<std::string> args;
    bool lto;
  } cases[] = {
      {{"-flto"}, true},
      {{"-flto=auto"}, true},
      {{"-flto=full", "-ffat-lto-objects"}, true},
      {{"-flto", "-fno-lto"}, false},
      {{"-fno-lto", "-flto=thin"}, true},
      {{}, false},
  };
  compile_environment env;
  env.clang = "clang";
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("x.c");
    front1_request r = parse(args);
    EXPECT_TRUE(r.warnings.empty() && r.errors.empty());
    // This word comes from add_link_time_ir, not from the user: an "-ffat-lto-objects" on the
    // command line is taken silently and not passed on, so finding it shows that
    // link_time_optimisation was set.
    EXPECT_EQ(has(frontend_command(r, env, "x.c", "x.s"), "-ffat-lto-objects"), c.lto);
    // The parsed request is used again with this one field changed; the "-E" branch does not reach
    // add_link_time_ir, so the word must be gone for every row.
    r.preprocess_only = true;
    EXPECT_FALSE(has(frontend_command(r, env, "x.c", "x.i"), "-ffat-lto-objects"));
  }
}

}  // namespace
}  // namespace tern::front1
