/*
 * Checks switch groups by filling the switch table from a command-line string and comparing the
 * arguments produced, the liveness stored or the validated marks. The liveness and validation
 * tests call check_live_switch and validate_switches directly; the others evaluate a whole spec,
 * which reaches handle_braces through "%{". Liveness and validated marks stay in the table once
 * set, so tests that change the command line from case to case rebuild the table before each one.
 * Malformed groups must end in a fatal error, whose exact text is compared.
 */
#include "spec/groups.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "spec/eval_test_fixture.h"

namespace tern {
namespace {

using strings = std::vector<std::string>;

// The switch table holds plain pointers to names and argument lists, so the fixture keeps the
// lists itself for as long as ctx uses them.
class SpecGroups : public SpecEvalFixture {
protected:
  /// Adds the switches of a command line such as "-o out.o -O2": each word
  /// that begins with "-" starts a switch, the words after it are its arguments.
  void set_command_line(const char* line) {
    // The first word must begin with "-", because a plain word is added to the switch before it.
    // "-o out.o -O2" gives switch "o" with the list "out.o", null, and switch "O2" with no list.
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      // The loop overwrites word on its next turn, while the table keeps the pointer, so the text
      // must come from ctx.save.
      const char* text = ctx.save(word.c_str());
      if (text[0] == '-') {
        // The table size before add_switch is the index of the new switch. Its list may still hold
        // arguments from an earlier command line.
        arg_lists[ctx.opts.switches.size()].clear();
        add_switch(text + 1);
        continue;
      }
      std::vector<const char*>& list = arg_lists[ctx.opts.switches.size() - 1];
      // Takes off the null that closed the list, so that the new argument goes before it;
      // give_switch stops at the first null.
      if (!list.empty())
        list.pop_back();
      list.push_back(text);
      list.push_back(nullptr);
      // Adding to the vector can move its storage, so the pointer is taken again after every
      // argument.
      ctx.opts.switches.back().args = list.data();
    }
  }

  /// Replaces the switches by those of line.
  void reset_command_line(const char* line) {
    // The table and its count must change together, since the group code loops up to n_switches.
    // Other state in ctx is left as it is.
    ctx.opts.switches.clear();
    ctx.opts.n_switches = 0;
    set_command_line(line);
  }

  std::vector<int> live_conds() const {
    std::vector<int> out;
    for (const switchstr& sw : ctx.opts.switches)
      out.push_back(sw.live_cond);
    return out;
  }

  std::vector<int> validated() const {
    std::vector<int> out;
    for (const switchstr& sw : ctx.opts.switches)
      out.push_back(sw.validated);
    return out;
  }

  /// Makes the current input a file with the given suffix ("" for none),
  /// compiled by an entry with the given compilers-table suffix (null: none).
  void set_input_kind(const char* input_suffix, const char* compiler_suffix) {
    ctx.comp.input_suffix = input_suffix;
    // The entry is a fixture member because ctx.comp keeps a pointer to it after this call.
    input_compiler.suffix = compiler_suffix;
    ctx.comp.input_file_compiler = compiler_suffix ? &input_compiler : nullptr;
  }

  // Slot i holds the arguments of switch i, so a command line here can have at most 64 switches.
  std::deque<std::vector<const char*>> arg_lists = std::deque<std::vector<const char*>>(64);
  compiler input_compiler{};
};

const int U = SWITCH_UNDECIDED;
const int Y = SWITCH_LIVE_YES;
const int N = SWITCH_CANCELLED;

// One call of check_live_switch: prefix_length is -1 for an exact atom, otherwise the length of a
// starred one. live_after lists the whole table, to show that the call decides the switch it was
// asked about and no other.
struct liveness_case {
  const char* command_line;
  int switchnum;
  int prefix_length;
  int expected;
  std::vector<int> live_after;
};

// For "-fno-x -fx" the text after "no-" is "x", equal to the later name without its "f", so the
// first switch is cancelled. "-fcommon" survives "-fno-commonx" because "commonx" is not exactly
// "common". For "O" the rest of the name does not matter: in "-O2 -O0 -O1" the switch "-O0" is
// cancelled by "-O1" after it.
TEST_F(SpecGroups, LaterOppositeSwitchCancelsEarlierOne) {
  const liveness_case cases[] = {
      {"-O2 -Os", 0, -1, 0, {N, U}},
      {"-O2 -Os", 1, -1, 1, {U, Y}},
      {"-O2 -O0 -O1", 1, 2, 0, {U, N, U}},
      {"-Os -O2", 0, 2, 0, {N, U}},
      {"-fno-x -fx", 0, -1, 0, {N, U}},
      {"-fno-x -fx", 1, -1, 1, {U, Y}},
      {"-fx -fno-x", 0, -1, 0, {N, U}},
      {"-fx -fno-x", 1, 4, 1, {U, Y}},
      {"-Wall -Wno-all", 0, -1, 0, {N, U}},
      {"-Wall -Wno-all", 1, -1, 1, {U, Y}},
      {"-Wno-all -Wall", 0, -1, 0, {N, U}},
      {"-mfoo -mno-foo", 0, 4, 0, {N, U}},
      // Only the same first letter and the exact rest cancel.
      {"-mfoo -fno-foo", 0, -1, 1, {Y, U}},
      {"-fcommon -fno-commonx", 0, -1, 1, {Y, U}},
      {"-fno-common -fcommonx", 0, -1, 1, {Y, U}},
      {"-fno-x -fno-x", 0, -1, 1, {Y, U}},
      {"-ansi -ansi", 0, -1, 1, {Y, U}},
      {"-Dno-x -Dx", 0, -1, 1, {Y, U}},
      {"-O", 0, -1, 1, {Y}},
      // A prefix of at most one character decides nothing.
      {"-O2 -Os", 0, 1, 1, {U, U}},
      {"-O2 -Os", 0, 0, 1, {U, U}},
      {"-Wall -Wno-all", 0, 1, 1, {U, U}},
  };
  for (const liveness_case& c : cases) {
    reset_command_line(c.command_line);
    SCOPED_TRACE(::testing::Message()
                 << c.command_line << " #" << c.switchnum << " prefix " << c.prefix_length);
    EXPECT_EQ(c.expected, check_live_switch(ctx, c.switchnum, c.prefix_length));
    EXPECT_EQ(c.live_after, live_conds());
    // These switches start undecided, so a result of 0 means cancelled, which also sets validated.
    // A live answer leaves the mark unset.
    EXPECT_EQ(c.expected == 0, ctx.opts.switches[c.switchnum].validated != 0);
  }
}

// "-O3" comes after "-Os" and would cancel it if the question were asked anew, but the stored
// answer is returned.
TEST_F(SpecGroups, LivenessIsDecidedOnce) {
  set_command_line("-O2 -Os");
  EXPECT_EQ(1, check_live_switch(ctx, 1, -1));
  ctx.opts.switches.push_back({"O3", nullptr, SWITCH_UNDECIDED, 0, 0});
  ctx.opts.n_switches++;
  EXPECT_EQ(1, check_live_switch(ctx, 1, -1));
  // The stored value also wins when set by hand: "-Os" still follows "-O2", yet the table is not
  // searched again.
  ctx.opts.switches[0].live_cond = SWITCH_LIVE_YES;
  EXPECT_EQ(1, check_live_switch(ctx, 0, -1));
}

// Suppression is tested before the shortcut for prefixes of 0 or 1, which would otherwise report
// the switch as present.
TEST_F(SpecGroups, SuppressedSwitchIsNeverLive) {
  set_command_line("-mfoo");
  ctx.opts.switches[0].live_cond = SWITCH_SUPPRESSED;
  for (int prefix_length : {-1, 0, 1, 2})
    EXPECT_EQ(0, check_live_switch(ctx, 0, prefix_length)) << prefix_length;
  EXPECT_EQ(SWITCH_SUPPRESSED, ctx.opts.switches[0].live_cond);
}

struct validate_case {
  const char* command_line;
  const char* group;  // the text after "%{" or "%<"
  std::vector<int> validated;
  const char* rest;  // where the scan continues
};

// A negated atom marks its switch just as a plain one does, while a suffix atom marks none. In
// "mfoo %{x}" the scan skips the blank, finds that "%" is no operator and returns there, so the
// caller still sees the group. In "a:%<b %{c}} d" that caller is the walk through the body, which
// goes on to mark "c" and returns after the last "}".
TEST_F(SpecGroups, ValidationMarksTheSwitchesSpecsName) {
  const validate_case cases[] = {
      {"-mmcu=atmega8 -mmcu", "mmcu=*:-mmcu=%*} x", {1, 0}, " x"},
      {"-ansi -ansifoo -std=c99 -trigraphs", "std*&ansi&trigraphs}", {1, 0, 1, 1}, ""},
      {"-c", ".c:X}", {0}, ""},
      // Suffix and star marks belong to one member only.
      {"-c", ".c:X;c:Y}", {1}, ""},
      {"-a1 -b1 -b", "a*|b:X}", {1, 0, 1}, ""},
      {"-a -b -c -d -e", "!a:x%{b:y}%W{c:z}%<d*} e", {1, 1, 1, 1, 0}, ""},
      {"-a -b", "a:X;b:Y}tail", {1, 1}, "tail"},
      {"-mfoo -mfoobar", "mfoo ", {1, 0}, ""},
      {"-mfoo -mfoobar", "mfoo* %b", {1, 1}, "%b"},
      // The walk goes on at a group that follows a suppression.
      {"-mfoo", "mfoo %{x}", {1}, "%{x}"},
      {"-a -b -c", "a:%<b %{c}} d", {1, 1, 1}, " d"},
      // Nothing marks a body's plain text, and an open group ends at the end.
      {"-x -y", "a:-x -y", {0, 0}, ""},
      {"-a", "a", {1}, ""},
      {"-a", "", {0}, ""},
      {"-a", "a:%", {1}, ""},
  };
  for (const validate_case& c : cases) {
    reset_command_line(c.command_line);
    const char* end = validate_switches(ctx, c.group);
    EXPECT_EQ(c.validated, validated()) << c.group;
    EXPECT_STREQ(c.rest, end) << c.group;
    // Validation must not decide liveness: it also walks groups whose conditions may not hold.
    EXPECT_EQ(live_conds(), std::vector<int>(ctx.opts.switches.size(), U)) << c.group;
  }
}

struct group_case {
  const char* command_line;
  const char* spec;
  strings expected;
};

// "%{O*}" has a prefix of one character, so it passes both "-O2" and "-Os", while "%{O2}" finds
// "-O2" cancelled. "&" marks first and passes afterwards, which keeps command-line order whichever
// atom comes first. With "-o out.o", "%{o*:%*}" inserts an empty rest, then give_switch adds the
// separate argument "out.o". Blanks at the end of a body are cut, so in "x y\t}z" the "y" is still
// pending and becomes "yz".
TEST_F(SpecGroups, PassesAndTestsSwitches) {
  const group_case cases[] = {
      {"-O2 -Os", "%{O*}", {"-O2", "-Os"}},
      {"-O2 -Os", "%{O2:X}", {}},
      {"-O2 -Os", "%{Os:X}", {"X"}},
      {"-O2 -Os", "%{O2}", {}},
      {"-Wall -Wno-all", "%{W*}", {"-Wall", "-Wno-all"}},
      {"-Wall -Wno-all", "%{Wall:X}", {}},
      {"-Wall -Wno-all", "%{Wno-all:X}", {"X"}},
      {"-Wno-all -Wall", "%{Wno-all:X}", {}},
      {"-fno-x -fx", "%{fno-x} %{fx}", {"-fx"}},
      {"-Ifoo -Fbar -Ibaz", "%{I*&F*}", {"-Ifoo", "-Fbar", "-Ibaz"}},
      {"-Ifoo -Fbar -Ibaz", "%{F*&I*}", {"-Ifoo", "-Fbar", "-Ibaz"}},
      {"-o out.o", "%{o}", {"-o", "out.o"}},
      {"-o out.o", "%{o*:%*}", {"out.o"}},
      {"-mmcu=atmega8", "%{mmcu=*:-mmcu=%*}", {"-mmcu=atmega8"}},
      {"-mmcu=a -mmcu=b", "%{mmcu=*:-mmcu=%*}", {"-mmcu=a", "-mmcu=b"}},
      {"-Dx -Dy=1", "%{D*:-D%* -X}", {"-Dx", "-X", "-Dy=1", "-X"}},
      {"-S", "%{c|S:X}", {"X"}},
      {"-c", "%{c|S:X}", {"X"}},
      {"", "%{c|S:X}", {}},
      {"", "%{!c:X}", {"X"}},
      {"-c", "%{!c:X} %{c:Y}", {"Y"}},
      {"", "%{!c:X} %{c:Y}", {"X"}},
      {"-c", "%{!S|!c:X}", {"X"}},
      {"-a -b", "%{a:X;b:Y;:Z}", {"X"}},
      {"-b", "%{a:X;b:Y;:Z}", {"Y"}},
      {"", "%{a:X;b:Y;:Z}", {"Z"}},
      {"", "%{a:X;b:Y}", {}},
      {"", "%{!a:X;:Y}", {"X"}},
      {"-a", "%{!a:X;:Y}", {"Y"}},
      // Bodies nest; a ";" inside an inner group does not end the outer body.
      {"", "%{a:%{b:1;:2};:3}", {"3"}},
      {"-a", "%{a:%{b:1;:2};:3}", {"2"}},
      {"-a -b", "%{a:%{b:1;:2};:3}", {"1"}},
      {"-a", "%{ ! b | a : x y\t}z", {"x", "yz"}},
      {"-a", "%{a:}", {}},
      {"-a -b", "%{a}%{b}", {"-a", "-b"}},
  };
  for (const group_case& c : cases) {
    // A liveness decided in one case would otherwise answer the next one.
    reset_command_line(c.command_line);
    EXPECT_EQ(c.expected, eval(c.spec)) << c.command_line << " with " << c.spec;
  }
}

// A matched alternative ends the testing of its list, so the atoms after it
// decide no switch's liveness.
TEST_F(SpecGroups, AtomsAfterAMatchAreNotTested) {
  set_command_line("-a -O2 -Os");
  EXPECT_EQ(strings{"X"}, eval("%{a|O2:X}"));
  // Testing "O2" would have found "-Os" after it and stored SWITCH_CANCELLED.
  EXPECT_EQ(U, ctx.opts.switches[1].live_cond);
  // Here the match lies in an earlier clause, so n_way_matched, not disj_matched, has to hold back
  // the test.
  EXPECT_EQ(strings{"X"}, eval("%{a:X;O2:Y}"));
  EXPECT_EQ(U, ctx.opts.switches[1].live_cond);
}

// The prefix "fno-" has four characters, so liveness is decided and "-fcommon" cancels the switch.
// It counts as validated although it was not passed.
TEST_F(SpecGroups, CancelledStarredSwitchIsValidated) {
  set_command_line("-fno-common -fcommon");
  EXPECT_EQ(strings{}, eval("%{fno-*:X}"));
  EXPECT_EQ(N, ctx.opts.switches[0].live_cond);
  EXPECT_EQ(1, ctx.opts.switches[0].validated);
}

// The switch must look absent to an exact atom, a starred one and a negated one. "m*" has a
// one-character prefix, which skips the cancellation test but not the suppression test.
TEST_F(SpecGroups, SuppressedSwitchIsNeitherPassedNorSeen) {
  set_command_line("-mfoo -mbar");
  ctx.opts.switches[0].live_cond = SWITCH_SUPPRESSED;
  EXPECT_EQ(strings{"-mbar"}, eval("%{mfoo} %{m*}"));
  EXPECT_EQ(strings{}, eval("%{mfoo:X} %{mf*:Y}"));
  EXPECT_EQ(strings{"Z"}, eval("%{!mfoo:Z}"));
  EXPECT_EQ(strings{"bar"}, eval("%{m*:%*}"));
}

TEST_F(SpecGroups, PassedSwitchIsValidated) {
  set_command_line("-x -y");
  eval("%{x}");
  EXPECT_EQ((std::vector<int>{1, 0}), validated());
}

// A null compiler_suffix means that the input has no compiler entry, so ".s" and ".S" fall back to
// the file's suffix.
struct suffix_case {
  const char* input_suffix;
  const char* compiler_suffix;
  const char* spec;
  strings expected;
};

// A file suffix must match in full and in case: "C" is not ".c", and "cc" is not ".c" either. The
// language is consulted for the single letters "s" and "S", so ".sx" is compared with the file
// name even under "@assembler".
TEST_F(SpecGroups, SuffixAtomsTestTheInput) {
  const suffix_case cases[] = {
      {"c", "@c", "%{.c:X}", {"X"}},
      {"C", "@c", "%{.c:X}", {}},
      {"c", "@c", "%{!.c:X}", {}},
      {"", "@c", "%{.c:X}", {}},
      {nullptr, nullptr, "%{.c:X}", {}},
      {"cc", nullptr, "%{.c:X}", {}},
      {"c", nullptr, "%{.cc|.c:X}", {"X"}},
      // ".s" and ".S" follow the language, so "-x" counts.
      {"c", "@assembler", "%{.s:X}", {"X"}},
      {"s", "@assembler-with-cpp", "%{.s:X}", {}},
      {"s", "@assembler-with-cpp", "%{!.s:X}", {"X"}},
      {"s", "@assembler-with-cpp", "%{.S:X}", {"X"}},
      {"S", "@assembler", "%{.S:X}", {}},
      {"s", nullptr, "%{.s:X}", {"X"}},
      {"s", nullptr, "%{.S:X}", {}},
      {"sx", "@assembler", "%{.sx:X}", {"X"}},
  };
  for (const suffix_case& c : cases) {
    set_input_kind(c.input_suffix, c.compiler_suffix);
    EXPECT_EQ(c.expected, eval(c.spec))
        << c.spec << " for suffix " << (c.input_suffix ? c.input_suffix : "(null)")
        << " and compiler " << (c.compiler_suffix ? c.compiler_suffix : "(none)");
  }
}

struct subst_case {
  const char* command_line;
  const char* spec;
  strings expected;
};

// The stem is cut before the last dot of the last path component and the replacement, dot
// included, is added: "x.tar.gz" becomes "x.tar.d". In "dep.old/x" the backward search stops at
// the "/", so nothing is cut and ".d" is appended. In ".hidden" the dot is the first character,
// which leaves an empty stem.
TEST_F(SpecGroups, SuffixSubstitutionReplacesTheSuffixOfSwitchArguments) {
  const subst_case cases[] = {
      {"-o dep/x.o", "%.d %{o}", {"-o", "dep/x.d"}},
      {"-o dep.old/x", "%.d %{o}", {"-o", "dep.old/x.d"}},
      {"-o x.tar.gz", "%.d %{o}", {"-o", "x.tar.d"}},
      {"-o .hidden", "%.d %{o}", {"-o", ".d"}},
      {"-o out/x.o", "%.d %{o*:%*}", {"out/x.d"}},
      // A substituting body clears the replacement after each switch.
      {"-o out/x.o", "%.d %{o*:%*} %{o}", {"out/x.d", "-o", "out/x.o"}},
      {"-o a.o", "%{o}", {"-o", "a.o"}},
  };
  for (const subst_case& c : cases) {
    reset_command_line(c.command_line);
    const char* stored = ctx.opts.switches[0].args[0];
    // A copy of the text, while stored points at the text itself, so a change made in place would
    // show in the comparison below.
    std::string before = stored;
    EXPECT_EQ(c.expected, eval(c.spec)) << c.command_line << " with " << c.spec;
    EXPECT_EQ(before, stored) << "the switch's own argument is kept";
  }
}

// "x" was finished by its blank before the group began and stays stored; "after" is not reached.
TEST_F(SpecGroups, FailingBodyFailsTheGroup) {
  set_command_line("-a");
  std::string err = eval_stderr("x %{a:%eboom} after", -1);
  EXPECT_NE(std::string::npos, err.find("boom"));
  EXPECT_EQ(strings{"x"}, args());
  // Added to the table behind "-a". The next spec uses "%*", so its failure comes back through the
  // loop that evaluates the body once per switch.
  set_command_line("-Da");
  eval_stderr("%{D*:%eboom%*} after", -1);
  EXPECT_EQ(strings{}, args());
}

struct invalid_case {
  const char* spec;
  const char* message;
};

// Group errors quote the text from after "%{" to the end of the spec, body errors from the start
// of the body. "a|b}" fails at "}" because alternatives need a body. In "%{a:%{b:X}" the inner
// group uses up the single "}". "%*" needs starred atoms throughout: "b" in "a*|b" or an
// otherwise-clause rules it out. That check comes before the match is looked at, so "%{x:%*}"
// fails although "-x" is not given.
TEST_F(SpecGroups, MalformedGroupsAreFatal) {
  set_command_line("-a -b");
  const invalid_case cases[] = {
      {"%{a|b}", "braced spec 'a|b}' is invalid at '}'"},
      {"%{!a}", "braced spec '!a}' is invalid at '}'"},
      {"%{.c}", "braced spec '.c}' is invalid at '}'"},
      {"%{}", "braced spec '}' is invalid at '}'"},
      {"%{a&b:X}", "braced spec 'a&b:X}' is invalid at ':'"},
      {"%{a&b|c:X}", "braced spec 'a&b|c:X}' is invalid at '|'"},
      {"%{a:X;b&c}", "braced spec 'a:X;b&c}' is invalid at '&'"},
      {"%{:X}", "braced spec ':X}' is invalid at ':'"},
      {"%{a|:X}", "braced spec 'a|:X}' is invalid at ':'"},
      {"%{a:X;|b:Y}", "braced spec 'a:X;|b:Y}' is invalid at '|'"},
      {"%{a:X;!:Y}", "braced spec 'a:X;!:Y}' is invalid at ':'"},
      {"%{a:X;:Y;b:Z}", "braced spec 'a:X;:Y;b:Z}' is invalid at 'b'"},
      {"%{a:X;:Y;:Z}", "braced spec 'a:X;:Y;:Z}' is invalid at ':'"},
      {"%{.s*:X}", "braced spec '.s*:X}' is invalid at ':'"},
      {"%{a#}", "braced spec 'a#}' is invalid at '#'"},
      {"%{. c:X} tail", "braced spec '. c:X} tail' is invalid at 'c'"},
      {"%{a:X", "braced spec body 'X' is invalid"},
      {"%{a:%{b:X}", "braced spec body '%{b:X}' is invalid"},
      {"%{a:X%", "braced spec body 'X%' is invalid"},
      {"%{a:%*}", "braced spec body '%*}' is invalid"},
      {"%{a*|b:%*}", "braced spec body '%*}' is invalid"},
      {"%{a*:x;:%*}", "braced spec body '%*}' is invalid"},
      {"%{x:%*}", "braced spec body '%*}' is invalid"},
  };
  for (const invalid_case& c : cases) {
    std::string expected = std::string("tern: ") + c.message + "\n";
    EXPECT_EQ(expected, fatal_message(c.spec)) << c.spec;
  }
}

TEST_F(SpecGroups, GroupAtTheEndOfTheSpecIsFatal) {
  set_command_line("-a");
  for (const char* spec : {"%{a", "%{!", "%{a*", "%{a|"}) {
    // Adding 2 skips the "%{", which the message leaves out. A find result of 0 means that the
    // message begins with the expected text.
    std::string message = fatal_message(spec);
    EXPECT_EQ(0u, message.find(std::string("tern: braced spec '") + (spec + 2) +
                               "' is invalid at its end\n"))
        << spec;
  }
}

}  // namespace
}  // namespace tern
