/*
 * Tests the percent escapes through whole spec evaluations. Most tests prepare the context,
 * evaluate a spec with a fixture helper, and compare the argument list, the reported text or the
 * changed state. Three fixtures build on SpecEvalFixture: one sets a current input and
 * pass-through options, one derived from it adds named specs, and one creates real directories,
 * since the path escapes look at the file system.
 */
#include "spec/escapes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "spec/eval_test_fixture.h"
#include "spec/specs.h"

namespace tern {
namespace {

using strings = std::vector<std::string>;

struct escape_case {
  const char* spec;
  strings expected;
};

class SpecEscapes : public SpecEvalFixture {
protected:
  // Gives the escapes distinct values to insert. The 3 is the length of "foo" within "foo.c",
  // which separates %b from %B. The blank in "b c" shows whether a passed option gets split.
  SpecEscapes() {
    set_current_input("src/foo.c", "foo.c", 3);
    ctx.opts.target_system_root = "/sys";
    ctx.paths.target_sysroot_suffix = "/avr5";
    ctx.opts.assembler_options = {"-a", "b c"};
    ctx.opts.linker_options = {"--help"};
    ctx.opts.preprocessor_options = {"-DX"};
  }
};

TEST_F(SpecEscapes, InsertedTexts) {
  const escape_case cases[] = {
      {"%b", {"foo"}},
      {"%B", {"foo.c"}},
      {"%b%O", {"foo.o"}},
      {"-o %b.s", {"-o", "foo.s"}},
      {"%i", {"src/foo.c"}},
      {"%O", {".o"}},
      // Neither %% nor %R makes an argument by itself: the text waits for the next one.
      {"%R/include", {"/sys/avr5/include"}},
      {"%R %Rx", {"/sys/avr5/sys/avr5x"}},
      {"%%%R x", {"%/sys/avr5x"}},
      // Pass-through options are one argument each, never split at blanks.
      {"%Y", {"-a", "b c"}},
      {"pre%Y post", {"pre-a", "b c", "post"}},
      {"%X", {"--help"}},
      {"%Z", {"-DX"}},
      // Flag escapes add nothing.
      {"%d%w%s", {}},
      {"%.d x", {"x"}},
      {"%<nothing x", {"x"}},
  };
  for (const escape_case& c : cases)
    EXPECT_EQ(c.expected, eval(c.spec)) << "spec: " << c.spec;
}

TEST_F(SpecEscapes, InputWithoutSuffix) {
  set_current_input("src/foo", "foo", 3);
  // Without a suffix both escapes insert the same base name.
  EXPECT_EQ((strings{"foo", "foo"}), eval("%b %B"));
}

TEST_F(SpecEscapes, NoSystemRootAddsNothing) {
  ctx.opts.target_system_root = nullptr;
  // The fixture still sets the suffix "/avr5"; it must vanish along with the root.
  EXPECT_EQ(strings{"/include"}, eval("%R/include"));
}

TEST_F(SpecEscapes, SuffixForSwitchArgumentsRunsToBlankOrPercent) {
  eval("%.d x");
  // The dot belongs to the suffix.
  EXPECT_STREQ(".d", ctx.eval.suffix_subst);
  // A tab does not end it; a percent sign does.
  eval("%.d\tx%O");
  EXPECT_STREQ(".d\tx", ctx.eval.suffix_subst);
  // Every do_spec_2 starts without one.
  eval("x");
  EXPECT_EQ(nullptr, ctx.eval.suffix_subst);
}

// Pairs a letter with the table member it must read, as a member pointer, so that one loop can set
// and check them all.
struct named_spec_case {
  char letter;
  const char* spec_table_state::*field;
};

TEST_F(SpecEscapes, LetterEscapesEvaluateTheirNamedSpecs) {
  const named_spec_case cases[] = {
      {'a', &spec_table_state::asm_spec},     {'A', &spec_table_state::asm_final_spec},
      {'l', &spec_table_state::link_spec},    {'L', &spec_table_state::lib_spec},
      {'G', &spec_table_state::libtern_spec}, {'S', &spec_table_state::startfile_spec},
      {'E', &spec_table_state::endfile_spec}, {'C', &spec_table_state::cpp_spec},
      {'1', &spec_table_state::front1_spec},  {'2', &spec_table_state::front1plus_spec},
  };
  // Every string is built before the first c_str() is taken; adding to the vector later could move
  // the strings and leave the table with dangling pointers.
  std::vector<std::string> values;
  for (const named_spec_case& c : cases)
    values.push_back(std::string("v") + c.letter + " %b");
  for (size_t i = 0; i < std::size(cases); i++)
    ctx.spec_table.*cases[i].field = values[i].c_str();

  // All fields hold different values by now, so a letter that reads another letter's field gives a
  // wrong word.
  for (size_t i = 0; i < std::size(cases); i++) {
    std::string spec = std::string("<%") + cases[i].letter + ">";
    // For 'a' the value is "va %b", so "<%a>" becomes "<va" and "foo>": nested text joins its
    // surroundings on both sides, and its own blank still splits.
    EXPECT_EQ((strings{std::string("<v") + cases[i].letter, "foo>"}), eval(spec.c_str())) << spec;
  }
}

// The compiler with a spec of its own yields "own"; the one holding null falls back to the named
// spec.
TEST_F(SpecEscapes, CppEscapePrefersTheCompilersOwnSpec) {
  compiler own{".c", "x", "own", 0, 0};
  compiler none{".s", "x", nullptr, 0, 0};
  ctx.spec_table.cpp_spec = "named";
  ctx.comp.input_file_compiler = &own;
  EXPECT_EQ(strings{"own"}, eval("%C"));
  ctx.comp.input_file_compiler = &none;
  EXPECT_EQ(strings{"named"}, eval("%C"));
}

TEST_F(SpecEscapes, CombinedInputsOfTheCurrentCompiler) {
  compiler c_compiler{".c", "x", nullptr, 1, 0};
  compiler s_compiler{".s", "x", nullptr, 1, 0};
  // Two of the four qualify: "-lm" is left out for its "*" language, and b.s for belonging to the
  // other compiler.
  ctx.opts.infiles = {
      {"a.c", nullptr, &c_compiler, 0, 0},
      {"-lm", "*", &c_compiler, 0, 0},
      {"b.s", nullptr, &s_compiler, 0, 0},
      {"c.c", "c", &c_compiler, 0, 0},
  };
  ctx.opts.n_infiles = 4;
  ctx.run.combine_inputs = 1;
  ctx.comp.input_file_compiler = &c_compiler;

  // The inputs are stored at once; the pending "pre" comes after them.
  EXPECT_EQ((strings{"a.c", "c.c", "pre", "post"}), eval("pre%i post"));
  // Only the inputs that were inserted are marked as compiled.
  EXPECT_EQ(1, ctx.opts.infiles[0].compiled);
  EXPECT_EQ(0, ctx.opts.infiles[1].compiled);
  EXPECT_EQ(0, ctx.opts.infiles[2].compiled);
  EXPECT_EQ(1, ctx.opts.infiles[3].compiled);
}

TEST_F(SpecEscapes, OutputFilesOfAllInputs) {
  ctx.opts.n_infiles = 3;
  // The null stands for an input without an output file, which %o must pass over.
  ctx.run.outfiles = {"a.o", nullptr, "c.o"};
  EXPECT_EQ((strings{"a.o", "c.o", "x"}), eval("%o x"));
  // Input 2 owns "c.o". %V clears that entry before %o reads the list, leaving "a.o".
  ctx.comp.input_file_number = 2;
  EXPECT_EQ(strings{"a.o"}, eval("%V%o"));
  EXPECT_EQ(nullptr, ctx.run.outfiles[2]);
}

TEST_F(SpecEscapes, LinkerOptionIsAddedOnce) {
  // "--help" is there from the fixture and "-Map=x" comes twice, so one option is new and the list
  // grows from one to two. The escape itself adds no text, hence the single word "after".
  EXPECT_EQ(strings{"after"}, eval("%x{-Map=x}%x{--help} %x{-Map=x}after"));
  EXPECT_EQ(2u, ctx.opts.linker_options.size());
  EXPECT_EQ((strings{"--help", "-Map=x"}), eval("%X"));
}

TEST_F(SpecEscapes, SuppressedSwitches) {
  // Three names around the same stem: the exact one, a longer one that only the star may reach,
  // and a shorter one that must never match.
  add_switch("mfoo");
  add_switch("mfoobar");
  add_switch("mfo");
  eval("%<mfoo");
  EXPECT_EQ(SWITCH_SUPPRESSED, ctx.opts.switches[0].live_cond);
  EXPECT_EQ(1, ctx.opts.switches[0].validated);
  // Without a star the whole name must agree, so "mfoobar" stays untouched.
  EXPECT_EQ(SWITCH_UNDECIDED, ctx.opts.switches[1].live_cond);
  EXPECT_EQ(0, ctx.opts.switches[1].validated);
  eval("%<mfoo*");
  EXPECT_EQ(SWITCH_SUPPRESSED, ctx.opts.switches[1].live_cond);
  // "mfo" ends before the fourth character of "mfoo", so even the starred form leaves it alone.
  EXPECT_EQ(SWITCH_UNDECIDED, ctx.opts.switches[2].live_cond);
}

TEST_F(SpecEscapes, SoftMatchedPartEndsItsArgument) {
  // do_spec_1 is called directly because do_spec_2 passes no matched part. Its setup and closing
  // steps are therefore done by hand: the buffer is emptied first, and the trailing "b" is
  // finished afterwards.
  ctx.eval.argbuf_index = 0;
  do_spec_1(ctx, "a%*b", 0, "rest");
  finish_pending_arg(ctx);
  EXPECT_EQ((strings{"arest", "b"}), args());
}

// result is what the evaluation must return: 0 when it carries on after the message, -1 when it
// stops.
struct message_case {
  const char* spec;
  const char* message;
  int result;
  strings expected;
};

TEST_F(SpecEscapes, ReportedErrors) {
  // In the last case no "c" switch is given, so the body runs and its %e fails; the -1 passes up
  // through the group, and the "b" behind it is never added.
  const message_case cases[] = {
      {"%q x", "tern: spec failure: unrecognized spec option 'q'\n", 0, {"x"}},
      {"%* x", "tern: spec failure: '%*' has not been initialized by pattern match\n", 0, {"x"}},
      // Nothing after %e is evaluated; what was pending is still finished.
      {"a b%eunsupported option\nc", "tern: unsupported option\n", -1, {"a", "b"}},
      {"%eat the end", "tern: at the end\n", -1, {}},
      // %n continues on the next line without ending a command there.
      {"a %nhello world\nb", "hello world\n", 0, {"a", "b"}},
      {"a %nlast", "last\n", 0, {"a"}},
      // A failing group or body ends the evaluation like %e.
      {"a %{!c:%ebad}b", "tern: bad\n", -1, {"a"}},
  };
  for (const message_case& c : cases) {
    EXPECT_EQ(c.message, eval_stderr(c.spec, c.result)) << "spec: " << c.spec;
    // The arguments are checked as well, to show where evaluation stopped or went on.
    EXPECT_EQ(c.expected, args()) << "spec: " << c.spec;
  }
}

TEST_F(SpecEscapes, FailureGroupQueuesTheArgumentItMade) {
  const char* output[] = {"out.o", nullptr};
  add_switch("o", output);
  // The star in the body stands for the switch's argument, so the group makes "out.o", and that is
  // the name to be queued.
  EXPECT_EQ((strings{"-o", "out.o"}), eval("-o %W{o*:%*}"));
  ASSERT_NE(nullptr, ctx.temps.failure_delete_queue.load());
  EXPECT_STREQ("out.o", ctx.temps.failure_delete_queue.load()->name);
  // The file is deleted on failure only, not always.
  EXPECT_EQ(nullptr, ctx.temps.always_delete_queue.load());

  // Emptied so that the next check sees just what the second evaluation adds.
  ctx.temps.failure_delete_queue = nullptr;
  // The blank finishes "x" before the group starts, and with no "c" switch the group adds nothing.
  // The argument count is the same before and after, so "x" is not queued.
  EXPECT_EQ(strings{"x"}, eval("x %W{c:y}"));
  EXPECT_EQ(nullptr, ctx.temps.failure_delete_queue.load());
}

TEST_F(SpecEscapes, SyntaxErrorsAreFatal) {
  const std::pair<const char*, const char*> cases[] = {
      {"a %Wq", "tern: spec 'a %Wq' has invalid '%Wq\n"},
      {"%xq", "tern: spec '%xq' has invalid '%xq'\n"},
      {"%x{-Map", "tern: spec '%x{-Map' invalid\n"},
      {"%", "tern: spec '%' invalid\n"},
  };
  for (const auto& [spec, message] : cases)
    EXPECT_EQ(message, fatal_message(spec)) << "spec: " << spec;
}

TEST_F(SpecEscapes, NestedTrailingPercentQuotesTheInnerText) {
  ctx.spec_table.asm_spec = "inner %";
  // The escape fails at the inner level, so the message must show that level's text and not "outer
  // %a".
  EXPECT_EQ("tern: spec 'inner %' invalid\n", fatal_message("outer %a"));
}

// Named specs found through the spec list.
class SpecNamedEscapes : public SpecEscapes {
protected:
  // init_spec comes first to set up the spec list, to which these two names are then added. "defs"
  // has a define before a blank, before "=", inside a group and at the very end.
  SpecNamedEscapes() {
    init_spec(ctx);
    set_spec(ctx, "defs", "-DX -DY=1 %{a:-DZ}-Dq");
    set_spec(ctx, "two", "p q");
  }
};

TEST_F(SpecNamedEscapes, ParenthesisedNames) {
  // Names match as a whole, so "tw" does not find "two", and an unknown name vanishes without a
  // message. An unclosed name runs to the end of the spec and is still found.
  const escape_case cases[] = {
      {"%(two)", {"p", "q"}}, {"<%(two)>", {"<p", "q>"}}, {"%(nosuch)x", {"x"}},
      {"%(tw)x", {"x"}},      {"%(two", {"p", "q"}},
  };
  for (const escape_case& c : cases)
    EXPECT_EQ(c.expected, eval(c.spec)) << "spec: " << c.spec;
}

TEST_F(SpecNamedEscapes, ObsoleteBracketsRewriteDefines) {
  EXPECT_EQ("tern: warning: use of obsolete %[ operator in specs\n", eval_stderr("%[defs] x"));
  // The define inside the group is rewritten too, but no "a" switch is given, so it does not
  // appear. "-Dq" is closed by the end of the text.
  EXPECT_EQ((strings{"-D__X__", "-D__Y__=1", "-D__q__", "x"}), args());
}

// Directory options along search paths, against real directories.
class SpecPathEscapes : public SpecEvalFixture {
protected:
  // The prefix ends in a separator because do_spec_path appends directory names directly; it is
  // saved in the context because the joined string is a temporary.
  SpecPathEscapes() {
    prefix = ctx.save((root.path() + "/").c_str());
    ctx.paths.machine_suffix = "avr/4.1.2/";
    ctx.multilib.multilib_dir = "avr5";
  }

  // Puts the new entry at the head of the list, so the one added last is searched first.
  prefix_list* entry(path_prefix& list, int require_machine_suffix, int os_multilib) {
    prefix_list& pl = ctx.paths.entries.emplace_back();
    pl = {prefix, list.plist, require_machine_suffix, PREFIX_PRIORITY_LAST, os_multilib};
    list.plist = &pl;
    return &pl;
  }
  void make_dirs(const strings& dirs) {
    for (const std::string& d : dirs)
      std::filesystem::create_directories(root.file(d));
  }
  // An empty dir gives the root without a final separator, which is how the fallback names the
  // prefix itself.
  std::string under(const char* option, const std::string& dir) const {
    return option + root.path() + (dir.empty() ? "" : "/" + dir);
  }

  testing::scratch_dir root{"tern-escapes"};
  const char* prefix;
};

struct path_case {
  strings dirs;
  int require_machine_suffix;
  strings expected;  // directories below the prefix, "" for the prefix itself
};

TEST_F(SpecPathEscapes, LibraryDirectoriesPreferTheVariant) {
  // A variant directory alone is enough to keep the bare ones out, as in the second case. The
  // fallback lists the machine directory and then the prefix. In the last case the required suffix
  // rules out "avr5", so only the machine directory is left.
  const path_case cases[] = {
      {{"avr/4.1.2/avr5", "avr5"}, 0, {"avr/4.1.2/avr5", "avr5"}},
      {{"avr5", "avr/4.1.2"}, 0, {"avr5"}},
      {{"avr/4.1.2"}, 0, {"avr/4.1.2", ""}},
      {{}, 0, {""}},
      {{"avr5", "avr/4.1.2"}, 1, {"avr/4.1.2"}},
  };
  for (const path_case& c : cases) {
    // Each case needs an empty tree and a list of one entry; leftovers of the case before would
    // change which directories are found.
    std::filesystem::remove_all(root.path());
    std::filesystem::create_directories(root.path());
    make_dirs(c.dirs);
    ctx.paths.startfile_prefixes.plist = nullptr;
    entry(ctx.paths.startfile_prefixes, c.require_machine_suffix, 0);
    strings expected;
    for (const std::string& d : c.expected)
      expected.push_back(under("-L", d));
    EXPECT_EQ(expected, eval("%D")) << "dirs: " << ::testing::PrintToString(c.dirs);
  }
}

TEST_F(SpecPathEscapes, OsVariantDirectoryForPlainPrefixes) {
  ctx.multilib.multilib_os_dir = "os";
  // "avr5" exists directly below the prefix but must not be offered: there the OS name replaces
  // it, while below the machine suffix the normal name holds.
  make_dirs({"avr5", "os", "avr/4.1.2/avr5"});
  entry(ctx.paths.startfile_prefixes, 0, 1);
  EXPECT_EQ((strings{under("-L", "avr/4.1.2/avr5"), under("-L", "os")}), eval("%D"));
}

TEST_F(SpecPathEscapes, HeaderOptions) {
  ctx.paths.tern_exec_prefix = "/x/lib/tern/";
  ctx.opts.target_system_root = "/sys";
  ctx.paths.target_sysroot_hdrs_suffix = "/hdrs";
  make_dirs({"avr/4.1.2/include", "include"});
  entry(ctx.paths.include_prefixes, 0, 0);
  // Shows the fixed order, with the root and its header suffix joined into one word and "-isystem"
  // repeated as a separate word before each directory.
  EXPECT_EQ((strings{"-iprefix", "/x/lib/tern/", "-isysroot", "/sys/hdrs", "-isystem",
                     root.file("avr/4.1.2/include"), "-isystem", root.file("include")}),
            eval("%I"));
}

TEST_F(SpecPathEscapes, HeaderOptionsOfferOnlyIncludeDirectories) {
  // The machine directory exists but has no "include" in it; the library escape would fall back to
  // it, the header escape must not.
  make_dirs({"avr/4.1.2"});
  entry(ctx.paths.include_prefixes, 0, 0);
  EXPECT_EQ(strings{}, eval("%I"));
}

}  // namespace
}  // namespace tern
