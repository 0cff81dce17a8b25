// The spec language as a user specs file sees it: the driver is run with "-specs=" files that
// add compilers-table entries and redefine named specs, and the argument vectors that the
// fake components receive, the messages and the exit status are compared with what the
// escapes, groups, spec functions and temporary names must give.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/blackbox/harness.h"

namespace blackbox {
namespace {

using strings = std::vector<std::string>;

class SpecLanguage : public fixture {};

// One command the components must have run: the program name and its arguments as patterns
// of argv_pattern ("%M", "$TAG" ...).
struct command {
  std::string prog;
  strings args;
};
using commands = std::vector<command>;

// The inputs every scratch tree gets, so that a row only names the ones it uses.
const char* const inputs[] = {"a.c",   "b.c",    "src/foo.c", "src/foo", "src/.profile",
                              "foo.i", "X.I",    "x.H",       "x.S",     "x.s",
                              "foo.C", "FOO.CC", "x.bad",     "k.zz"};

// Prepares a scratch tree: the extra components p1 and p2 beside the real ones, the specs
// file user.specs, the inputs, and the directories that "-o" arguments of the rows name.
void set_up(scratch& s, const std::string& specs) {
  s.install_component("p1");
  s.install_component("p2");
  s.write("user.specs", specs);
  for (const char* name : inputs)
    s.write(name, "int x;\n");
  fs::create_directories(s.work() / "out");
  fs::create_directories(s.work() / "dep.old");
}

// Runs the driver with the specs file first and then args.
run_result run_specs(scratch& s, const strings& args, const run_options& options = {}) {
  strings all = {"-specs=user.specs"};
  all.insert(all.end(), args.begin(), args.end());
  return s.run(all, options);
}

// Success if the runs are exactly the expected commands, in order.
::testing::AssertionResult ran(const std::vector<component_run>& runs, argv_pattern& p,
                               const commands& want) {
  strings got_progs, want_progs;
  for (const component_run& run : runs)
    got_progs.push_back(run.prog);
  for (const command& c : want)
    want_progs.push_back(c.prog);
  if (got_progs != want_progs)
    return ::testing::AssertionFailure()
           << "programs run: [" << join(got_progs) << "], expected [" << join(want_progs) << "]";
  for (size_t i = 0; i < runs.size(); ++i) {
    ::testing::AssertionResult same = p.match(runs[i].args(), want[i].args);
    if (!same)
      return ::testing::AssertionFailure()
             << "command " << i << " (" << runs[i].prog << "): " << same.message();
  }
  return ::testing::AssertionSuccess();
}

// A table row that checks one whole run: specs file, arguments, commands, messages, status.
struct whole_run {
  std::string name;
  std::string specs;
  strings args;
  commands runs;
  std::string err;
  int status;
};

// Runs one row in a fresh tree and checks it.
void check_row(const whole_run& r) {
  SCOPED_TRACE(r.name);
  scratch s;
  set_up(s, r.specs);
  run_result result = run_specs(s, r.args);
  EXPECT_TRUE(ended_as(s, result, {.status = r.status, .err = r.err}));
  argv_pattern p(s);
  EXPECT_TRUE(ran(s.log(), p, r.runs));
}

void check_rows(const std::vector<whole_run>& rows) {
  for (const whole_run& r : rows)
    check_row(r);
}

TEST_F(SpecLanguage, WordsCommandsQuotingAndSimpleEscapes) {
  check_rows({
      {"blanks and tabs separate words, runs of them give nothing",
       ".c:\n  p1  a \t b\t\tc  \n",
       {"-c", "a.c"},
       {{"p1", {"a", "b", "c"}}},
       "",
       0},
      {"a newline ends a command",
       ".c:\np1 a\n  p2 b c\n",
       {"-c", "a.c"},
       {{"p1", {"a"}}, {"p2", {"b", "c"}}},
       "",
       0},
      {"a backslash quotes the next character",
       R"(.c:
p1 a\ b 50\% \\x \|y \%b
)",
       {"-c", "a.c"},
       {{"p1", {"a b", "50%", "\\x", "|y", "%b"}}},
       "",
       0},
      {"a backslash at the end of a specs-file line continues the command",
       ".c:\np1 a\\\nb \\\n c\n",
       {"-c", "a.c"},
       {{"p1", {"ab", "c"}}},
       "",
       0},
      {"%% adds a percent sign that needs other text to become a word",
       ".c:\np1 %% x 100%% %%\n",
       {"-c", "a.c"},
       {{"p1", {"%x", "100%"}}},
       "",
       0},
      {"%b, %B and %i for a name with a directory",
       ".c:\np1 %b %B %b%O %i\n",
       {"-c", "src/foo.c"},
       {{"p1", {"foo", "foo.c", "foo.o", "src/foo.c"}}},
       "",
       0},
      {"%b and %B for names without a suffix",
       "@c:\np1 %b %B\n",
       {"-c", "-x", "c", "src/foo", "src/.profile"},
       {{"p1", {"foo", "foo"}}, {"p1", {".profile", ".profile"}}},
       "",
       0},
      {"%(name) evaluates a named spec into the words around it; an unknown name adds nothing",
       "*my_words:\n-DX two\n\n.c:\np1 pre%(my_words)post x%(nosuch)y\n",
       {"-c", "a.c"},
       {{"p1", {"pre-DX", "twopost", "xy"}}},
       "",
       0},
      {"%[name] warns and rewrites each -D option",
       "*my_defs:\n-DX -DY=1 -Dz -U\n\n.c:\np1 %[my_defs]\n",
       {"-c", "a.c"},
       {{"p1", {"-D__X__", "-D__Y__=1", "-D__z__", "-U"}}},
       "avr-tern: warning: use of obsolete %[ operator in specs\n",
       0},
      {"%n writes its line as a notice and the spec goes on",
       ".c:\n%nstarting %b now\np1 a\n",
       {"-c", "a.c"},
       {{"p1", {"a"}}},
       "starting %b now\n",
       0},
      {"an unknown escape is reported and skipped",
       ".c:\np1 a%qb\n",
       {"-c", "a.c"},
       {{"p1", {"ab"}}},
       "avr-tern: spec failure: unrecognized spec option 'q'\n",
       0},
      {"%* outside a group is reported and adds nothing",
       ".c:\np1 %* x\n",
       {"-c", "a.c"},
       {{"p1", {"x"}}},
       "avr-tern: spec failure: '%*' has not been initialized by pattern match\n",
       0},
      {"a spec from a specs file that ends without a newline still runs its command",
       ".c:\np1 x y",
       {"-c", "a.c"},
       {{"p1", {"x", "y"}}},
       "",
       0},
  });
}

// "|" joins commands into a pipeline. At the end of a line it only does so under "-pipe";
// within a line it always does. The pipe escape is "-" under "-pipe" and a shared
// temporary file otherwise; %m names nothing under "-pipe".
TEST_F(SpecLanguage, PipesBetweenCommands) {
  struct row {
    const char* name;
    std::string specs;
    strings options;
    commands runs;
    strings streams;  // "STDIN>STDOUT" of each run
  } rows[] = {
      {"two lines without -pipe",
       ".c:\np1 a -o %|.s |\np2 %m.s %|.s -o %b.o\n",
       {},
       {{"p1", {"a", "-o", "$t.s"}}, {"p2", {"$t.s", "$t.s", "-o", "a.o"}}},
       {"chr>reg", "chr>reg"}},
      {"two lines with -pipe",
       ".c:\np1 a -o %|.s |\np2 %m.s %|.s -o %b.o\n",
       {"-pipe"},
       {{"p1", {"a", "-o", "-"}}, {"p2", {"-", "-o", "a.o"}}},
       {"chr>fifo", "fifo>reg"}},
      {"a trailing | is dropped without -pipe",
       ".c:\np1 a |\np2 b |\n",
       {},
       {{"p1", {"a"}}, {"p2", {"b"}}},
       {"chr>reg", "chr>reg"}},
      {"a | within a line without -pipe",
       ".c:\np1 a -o - | p2 b\n",
       {},
       {{"p1", {"a", "-o", "-"}}, {"p2", {"b"}}},
       {"chr>fifo", "fifo>reg"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    set_up(s, r.specs);
    run_result result = run_specs(s, concat(r.options, {"-c", "a.c"}));
    EXPECT_TRUE(ended_as(s, result, {}));
    std::vector<component_run> runs = s.log();
    argv_pattern p(s);
    EXPECT_TRUE(ran(runs, p, r.runs));
    strings streams;
    for (const component_run& run : runs)
      streams.push_back(run.stdin_kind + ">" + run.stdout_kind);
    EXPECT_EQ(r.streams, streams);
    if (runs.size() == 2 && r.streams[1] == "fifo>reg") {
      // What the first one wrote is what the second one read.
      EXPECT_EQ("p1 " + join(runs[0].args()), runs[1].stdin_head);
    }
  }
}

// %w makes a word the input's output (the link command's %o sees it) and deletes it when the
// input fails; %d deletes it in any case; %W{...} deletes what the group gave only on
// failure; %s looks a word up along the start-file directories, the variant directory
// included, until a blank ends the word.
TEST_F(SpecLanguage, ArgumentFlagsDecideWhatIsKeptAndFound) {
  const std::string specs =
      ".c:\np1 -o %w%b.out\np1 -o %d%b.del\np1 -o %W{qa:%b.wout}\np1 -o %b.plain\n"
      "p2 %smystart.o %snone.o %s mystart.o %scrtm8.o\n\n"
      "*link_command:\nld %o\n";
  const commands compile = {
      {"p1", {"-o", "a.out"}},
      {"p1", {"-o", "a.del"}},
      {"p1", {"-o", "a.wout"}},
      {"p1", {"-o", "a.plain"}},
      {"p2", {"%M/mystart.o", "none.o", "mystart.o", "%M/avr4/crtm8.o"}},
  };
  struct row {
    const char* name;
    std::string fail;  // FAKE_EXIT_p2
    int status;
    strings kept, gone;
    bool linked;
  } rows[] = {
      {"the input succeeds", "0", 0, {"a.out", "a.wout", "a.plain"}, {"a.del"}, true},
      {"the input fails", "1", 1, {"a.plain"}, {"a.out", "a.wout", "a.del"}, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    set_up(s, specs);
    s.write(s.libdir() / "mystart.o", "a start file\n");
    s.write(s.work() / "mystart.o", "not this one\n");
    run_result result =
        run_specs(s, {"-qa", "-mmcu=atmega8", "a.c"}, {.env = {{"FAKE_EXIT_p2", r.fail}}});
    EXPECT_TRUE(ended_as(s, result, {.status = r.status}));
    commands want = compile;
    if (r.linked)
      want.push_back({"ld", {"a.out"}});
    argv_pattern p(s);
    EXPECT_TRUE(ran(s.log(), p, want));
    for (const std::string& name : r.kept)
      EXPECT_TRUE(path_exists(s.work() / name)) << name;
    for (const std::string& name : r.gone)
      EXPECT_FALSE(path_exists(s.work() / name)) << name;
  }
}

// %e ends the evaluation of the input's spec with its text as the error: no command of its
// line runs, the other inputs are still compiled, nothing is linked and the status is 1.
TEST_F(SpecLanguage, ErrorEscapeFailsTheInput) {
  struct row {
    const char* name;
    std::string bad;  // spec of the ".bad" entry
    commands bad_runs;
  } rows[] = {
      {"on a line of its own", "p1 %i\n%eno way for %i\np2 %i", {{"p1", {"x.bad"}}}},
      {"at the end of a command", "p1 %i %eno way for %i\np2 %i", {}},
      {"in the body of a group", "p1 %i\n%{!qz:%eno way for %i}\np2 %i", {{"p1", {"x.bad"}}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    set_up(s, ".c:\np1 %i\np2 %i\n\n.bad:\n" + r.bad + "\n\n*link_command:\nld %o\n");
    run_result result = run_specs(s, {"a.c", "x.bad", "b.c"});
    EXPECT_TRUE(ended_as(s, result, {.status = 1, .err = "avr-tern: no way for %i\n"}));
    commands want = {{"p1", {"a.c"}}, {"p2", {"a.c"}}};
    want.insert(want.end(), r.bad_runs.begin(), r.bad_runs.end());
    want.insert(want.end(), {{"p1", {"b.c"}}, {"p2", {"b.c"}}});
    argv_pattern p(s);
    EXPECT_TRUE(ran(s.log(), p, want));
  }
}

// %< suppresses switches for the rest of the run: they are not passed, no condition sees
// them, they are not reported as unrecognized, and the commands that run after the escape
// no longer find them in GATHER_TERN_OPTIONS (each one leaves its separating blank).
TEST_F(SpecLanguage, SuppressedSwitches) {
  sc.install_component("p1");
  sc.install_component("p2");
  sc.write("user.specs",
           ".c:\np1 %{mq*} %{qa}\n%<qa %<mq* %<qs p2 %{qa} %{mq*} %{qa:yes} %{!qa:no} %{qb}\n");
  sc.write("a.c", "int x;\n");
  sc.write("b.c", "int x;\n");
  run_result r = run_specs(sc, {"-c", "-qa", "-mqx", "-mqy", "-qb", "-qs", "-qz", "a.c", "b.c"});
  EXPECT_TRUE(ended_as(sc, r, {.err = "avr-tern: unrecognized option '-qz'\n"}));
  std::vector<component_run> runs = sc.log();
  argv_pattern p(sc);
  EXPECT_TRUE(ran(
      runs, p,
      {{"p1", {"-mqx", "-mqy", "-qa"}}, {"p2", {"no", "-qb"}}, {"p1", {}}, {"p2", {"no", "-qb"}}}));
  ASSERT_EQ(4u, runs.size());
  EXPECT_EQ("'-c' '-qa' '-mqx' '-mqy' '-qb' '-qs' '-qz'", runs[0].getenv("GATHER_TERN_OPTIONS"));
  for (size_t i = 1; i < 4; ++i)
    EXPECT_EQ("'-c'    '-qb'  '-qz'", runs[i].getenv("GATHER_TERN_OPTIONS")) << i;
}

// %x{...} adds to the linker options once, for the rest of the run; %X, %Y and %Z pass the
// linker, assembler and preprocessor options one word each, never split.
TEST_F(SpecLanguage, PassThroughOptions) {
  sc.install_component("p1");
  sc.write("user.specs",
           ".c:\np1 %x{-lfoo} %x{--gc x} %{!qz:%x{-lfoo}} %X %Y %Z\n\n*link_command:\nld %X\n");
  sc.write("a.c", "int x;\n");
  run_result r =
      run_specs(sc, {"-Wa,-a,b", "-Xassembler", "b c", "-Wp,-p1", "-Xpreprocessor", "q r", "a.c"});
  EXPECT_TRUE(ended_as(sc, r, {}));
  argv_pattern p(sc);
  EXPECT_TRUE(ran(
      sc.log(), p,
      {{"p1", {"-lfoo", "--gc x", "-a", "b", "b c", "-p1", "q r"}}, {"ld", {"-lfoo", "--gc x"}}}));
}

// Conditional groups: each row is the spec of p1 for "-c OPTIONS INPUT".
TEST_F(SpecLanguage, ConditionalGroups) {
  struct row {
    std::string spec;
    strings args;
    strings words;
  } rows[] = {
      // A later switch cancels an earlier opposite one for exact tests; a one-letter prefix
      // decides nothing and passes both, even after an exact test decided.
      {"%{O*}", {"-O2", "-Os", "a.c"}, {"-O2", "-Os"}},
      {"%{O2} %{Os}", {"-O2", "-Os", "a.c"}, {"-Os"}},
      {"%{O2:two} %{Os:s} %{O*}", {"-O2", "-Os", "a.c"}, {"s", "-O2", "-Os"}},
      {"%{O0:zero} %{O2:two}", {"-O2", "-O0", "a.c"}, {"zero"}},
      {"%{fno-x:nox} %{fx:x}", {"-fno-x", "-fx", "a.c"}, {"x"}},
      {"%{fno-x:nox} %{fx:x}", {"-fx", "-fno-x", "a.c"}, {"nox"}},
      {"%{fno-*:X}", {"-fno-common", "-fcommon", "a.c"}, {}},
      {"%{Wall:all} %{Wno-all:noall} %{W*}",
       {"-Wall", "-Wno-all", "a.c"},
       {"noall", "-Wall", "-Wno-all"}},
      {"%{Wall:all} %{Wno-all:noall} %{W*}",
       {"-Wno-all", "-Wall", "a.c"},
       {"all", "-Wno-all", "-Wall"}},
      // A starred test evaluates its body once per switch, %* standing for the rest of the
      // name; the switch's separate arguments follow.
      {"%{D*:def=%*}", {"-DA", "-DB=1", "a.c"}, {"def=A", "def=B=1"}},
      {"%{mq=*:-mq=%*}", {"-mq=1", "-mq=2", "a.c"}, {"-mq=1", "-mq=2"}},
      {"%{o}", {"-o", "out/x.o", "a.c"}, {"-o", "out/x.o"}},
      {"%{o*:%*}", {"-o", "out/x.o", "a.c"}, {"out/x.o"}},
      // %. replaces the suffix of passed switch arguments until a %* substitution.
      {"%.d%{o*:%*} %{o} %.d%{o}",
       {"-o", "out/x.o", "a.c"},
       {"out/x.d", "-o", "out/x.o", "-o", "out/x.d"}},
      {"%.d%{o}", {"-o", "dep.old/x", "a.c"}, {"-o", "dep.old/x.d"}},
      // Switch passing with & keeps the command-line order.
      {"%{I*&D*}", {"-Ifoo", "-Dbar", "-Ibaz", "a.c"}, {"-Ifoo", "-Dbar", "-Ibaz"}},
      {"%{qb&qa}", {"-qa", "-qb", "a.c"}, {"-qa", "-qb"}},
      // Alternatives, negation, nesting and n-way choices.
      {"%{qa|qb:either} %{!qa:notqa}", {"-qb", "a.c"}, {"either", "notqa"}},
      {"%{qa|qb:either} %{!qa:notqa}", {"a.c"}, {"notqa"}},
      {"%{!qa:N}%{qa:Y}", {"-qa", "a.c"}, {"Y"}},
      {"%{qa:%{qb:both;:qa-only}}", {"-qa", "a.c"}, {"qa-only"}},
      {"%{qa:A;qb:B;:Z}", {"-qa", "-qb", "a.c"}, {"A"}},
      {"%{qa:A;qb:B;:Z}", {"-qb", "a.c"}, {"B"}},
      {"%{qa:A;qb:B;:Z}", {"a.c"}, {"Z"}},
      {"%{qa:A;:}", {"a.c"}, {}},
      // Suffix atoms: .s and .S follow the language, the others the file name.
      {"%{.c:C} %{!.s:notS} %{.s:S}", {"a.c"}, {"C", "notS"}},
      {"%{.c:C} %{.s:S} %{.S:big}", {"-x", "assembler", "a.c"}, {"C", "S"}},
      {"%{.c:C} %{.s:S} %{.S:big}", {"-x", "assembler-with-cpp", "a.c"}, {"C", "big"}},
      {"%{.c:C} %{.C:bigC}", {"-x", "c", "foo.C"}, {"bigC"}},
  };
  for (const row& r : rows) {
    std::string body = "\np1 " + r.spec + "\n\n";
    check_row({r.spec + " with " + join(r.args),
               ".c:" + body + "@c:" + body + "@assembler:" + body + "@assembler-with-cpp:" + body,
               concat({"-c"}, r.args),
               {{"p1", r.words}},
               "",
               0});
  }
}

TEST_F(SpecLanguage, FileExistenceFunctions) {
  sc.install_component("p1");
  const std::string there = (sc.dir() / "there.o").string();
  const std::string none = (sc.dir() / "none.o").string();
  sc.write(there, "x\n");
  sc.write("rel.o", "x\n");
  sc.write("a.c", "int x;\n");
  sc.write("user.specs", ".c:\np1 %:if-exists(" + there + ") %:if-exists(" + none +
                             ") %:if-exists(rel.o) %:if-exists-else(" + none +
                             " alt.o) %:if-exists-else(" + there + " alt.o) %:if-exists-else(" +
                             there + ") %:if-exists(" + there + " " + there + ") end\n");
  run_result r = run_specs(sc, {"-c", "a.c"});
  EXPECT_TRUE(ended_as(sc, r, {}));
  argv_pattern p(sc);
  EXPECT_TRUE(ran(sc.log(), p, {{"p1", {there, "alt.o", there, "end"}}}));
}

// replace-outfile changes the output names that the link command's %o sees: at compile time
// the name of the input that made it, at link time every input that has it.
TEST_F(SpecLanguage, ReplaceOutfileIsSeenByTheLinkCommand) {
  struct row {
    const char* name;
    std::string specs;
    strings linked;
  } rows[] = {
      {"while compiling",
       ".c:\np1 %i -o %w%b.o\n%:replace-outfile(a.o renamed.o)\n\n*link_command:\nld %o\n",
       {"renamed.o", "b.o"}},
      {"in the link command, for two inputs of the same name",
       ".c:\np1 %i -o %wshared.o\n\n*link_command:\n%:replace-outfile(shared.o new.o) ld %o\n",
       {"new.o", "new.o"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    set_up(s, r.specs);
    run_result result = run_specs(s, {"a.c", "b.c"});
    EXPECT_TRUE(ended_as(s, result, {}));
    std::vector<component_run> ld = s.runs_of("ld");
    ASSERT_EQ(1u, ld.size());
    EXPECT_EQ(r.linked, ld[0].args());
  }
}

// Every operator of version-compare against the version 4.1 (and 4.1 to 5 for the range
// operators); each result word names its operator.
TEST_F(SpecLanguage, VersionCompareOperators) {
  const std::string specs =
      ".c:\np1 %:version-compare(>= 4.1 mfoo= ge) %:version-compare(< 4.1 mfoo= lt) "
      "%:version-compare(!< 4.1 mfoo= nlt) %:version-compare(!> 4.1 mfoo= ngt) "
      "%:version-compare(>< 4.1 5 mfoo= in) %:version-compare(<> 4.1 5 mfoo= out)\n";
  struct row {
    strings switches;
    strings words;
  } rows[] = {
      // No switch value counts as lower than every version.
      {{}, {"lt", "nlt", "ngt", "out"}},
      {{"-mfoo=4.1.2"}, {"ge", "nlt", "in"}},
      {{"-mfoo=4.1"}, {"ge", "nlt", "in"}},
      {{"-mfoo=4.0"}, {"lt", "ngt", "out"}},
      {{"-mfoo=4.9"}, {"ge", "nlt", "in"}},
      {{"-mfoo=4.10"}, {"ge", "nlt", "in"}},
      {{"-mfoo=5"}, {"ge", "nlt", "out"}},
      {{"-mfoo=5.0"}, {"ge", "nlt", "out"}},
      {{"-mfoo=10"}, {"ge", "nlt", "out"}},
      {{"-mfoo=0.5"}, {"lt", "ngt", "out"}},
      // The last switch gives the value.
      {{"-mfoo=4.0", "-mfoo=4.2"}, {"ge", "nlt", "in"}},
      {{"-mfoo=4.2", "-mfoo=4.0"}, {"lt", "ngt", "out"}},
  };
  for (const row& r : rows) {
    check_row({join(r.switches),
               specs,
               concat(concat({"-c"}, r.switches), {"a.c"}),
               {{"p1", r.words}},
               "",
               0});
  }
}

// Temporary names: %g is shared by suffix for the whole run, %u is new each time and %U
// repeats the last %u (of an earlier input too), a suffix followed by %O gets ".o", %j is
// the null device. Nothing is left in the temporary directory.
TEST_F(SpecLanguage, TemporaryNames) {
  struct row {
    const char* name;
    std::string spec;
    commands runs;  // for the inputs a.c and b.c
  } rows[] = {
      {"shared and unique names",
       "p1 %g.s %g.s %u.o %u.o %U.o %g.i %g %u%O %g.x%O %g.x.o %u.s %g.o",
       {{"p1",
         {"$s.s", "$s.s", "$u1.o", "$u2.o", "$u2.o", "$i.i", "$g", "$u3.o", "$x.x.o", "$x.x.o",
          "$us1.s", "$go.o"}},
        {"p1",
         {"$s.s", "$s.s", "$u4.o", "$u5.o", "$u5.o", "$i.i", "$g", "$u6.o", "$x.x.o", "$x.x.o",
          "$us2.s", "$go.o"}}}},
      {"%U before any %u, and across inputs",
       "p1 %U.o %U.o %u.o %U.o",
       {{"p1", {"$a.o", "$a.o", "$b.o", "$b.o"}}, {"p1", {"$b.o", "$b.o", "$c.o", "$c.o"}}}},
      {"%j",
       "p1 %j %j.o %j%O",
       {{"p1", {"/dev/null", "/dev/null", "/dev/null"}},
        {"p1", {"/dev/null", "/dev/null", "/dev/null"}}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    set_up(s, ".c:\n" + r.spec + "\n");
    run_result result = run_specs(s, {"-c", "a.c", "b.c"});
    EXPECT_TRUE(ended_as(s, result, {}));
    argv_pattern p(s);
    EXPECT_TRUE(ran(s.log(), p, r.runs));
    struct stat st;
    ASSERT_EQ(0, stat("/dev/null", &st));
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
}

// Under "-save-temps" the names are made in the working directory from the input's base
// name and kept, except a name that would be the input itself: a temporary file is used
// instead and the input keeps its contents.
TEST_F(SpecLanguage, SaveTempsNames) {
  const std::string specs = ".c:\np1 %i -o %g.i\np2 %g.i -o %g.s %j %u.o %U.o\n\n"
                            "@cpp-output:\np1 %i -o %g.i\np2 %g.i -o %g.s\n";
  struct row {
    std::string input;
    commands runs;
    strings kept;  // in the working directory
  } rows[] = {
      {"src/foo.c",
       {{"p1", {"src/foo.c", "-o", "foo.i"}},
        {"p2", {"foo.i", "-o", "foo.s", "foo", "foo.o", "foo.o"}}},
       {"foo.i", "foo.s"}},
      {"foo.i", {{"p1", {"foo.i", "-o", "$t.i"}}, {"p2", {"$t.i", "-o", "foo.s"}}}, {"foo.s"}},
      {"./foo.i", {{"p1", {"./foo.i", "-o", "$t.i"}}, {"p2", {"$t.i", "-o", "foo.s"}}}, {"foo.s"}},
      {"%W/foo.i",
       {{"p1", {"%W/foo.i", "-o", "$t.i"}}, {"p2", {"$t.i", "-o", "foo.s"}}},
       {"foo.s"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.input);
    scratch s;
    set_up(s, specs);
    s.write("foo.i", "ORIGINAL\n");
    if (r.input == "src/foo.c")
      fs::remove(s.work() / "foo.i");
    argv_pattern p(s);
    run_result result = run_specs(s, {"-save-temps", "-c", p.expand(r.input)});
    EXPECT_TRUE(ended_as(s, result, {}));
    EXPECT_TRUE(ran(s.log(), p, r.runs));
    for (const std::string& name : r.kept)
      EXPECT_TRUE(path_exists(s.work() / name)) << name;
    if (r.input != "src/foo.c")
      EXPECT_EQ("ORIGINAL\n", read_file(s.work() / "foo.i"));
  }
}

// The compilers table as a specs file extends it: its entries are searched first, suffixes
// match by case rules, "-x" names a language.
TEST_F(SpecLanguage, CompilersTableLookup) {
  const std::string specs = ".c:\np1 mine %i\n\n@c:\np1 c %i\n\n@cpp-output:\np1 cppout %i\n\n"
                            "@c-header:\np1 header %i\n\n@assembler:\np1 asm %i\n\n"
                            "@assembler-with-cpp:\np1 asmcpp %i\n\n.zz:\n@c\n";
  struct row {
    strings args;
    commands runs;
    std::string err;
    int status;
  } rows[] = {
      {{"a.c"}, {{"p1", {"mine", "a.c"}}}, "", 0},
      {{"X.I"}, {{"p1", {"cppout", "X.I"}}}, "", 0},
      {{"x.H"}, {{"p1", {"header", "x.H"}}}, "", 0},
      {{"x.S", "x.s"}, {{"p1", {"asmcpp", "x.S"}}, {"p1", {"asm", "x.s"}}}, "", 0},
      {{"k.zz"}, {{"p1", {"c", "k.zz"}}}, "", 0},
      {{"foo.C", "a.c"},
       {{"p1", {"mine", "a.c"}}},
       "avr-tern: foo.C: C++ compiler not installed on this system\n",
       1},
      {{"FOO.CC"}, {}, "avr-tern: FOO.CC: C++ compiler not installed on this system\n", 1},
      {{"-x", "c", "foo.C"}, {{"p1", {"c", "foo.C"}}}, "", 0},
      {{"-x", "assembler", "a.c", "-x", "none", "b.c"},
       {{"p1", {"asm", "a.c"}}, {"p1", {"mine", "b.c"}}},
       "",
       0},
      {{"-x", "c++", "a.c"},
       {},
       "avr-tern: language c++ not recognized\navr-tern: language c++ not recognized\n"
       "avr-tern: a.c: linker input file unused because linking not done\n",
       0},
  };
  for (const row& r : rows) {
    check_row({join(r.args), specs, concat({"-c"}, r.args), r.runs, r.err, r.status});
  }
}

// Malformed spec text from a specs file is outside input: each case ends the run with its
// message and status 1, runs nothing, leaves no temporary behind, and neither crashes nor
// hangs. The spec of ".c" is "p1 %g.s " followed by the text (so a temporary exists when the
// error is found); the file also defines a named spec that evaluates itself.
TEST_F(SpecLanguage, MalformedSpecsEndTheRunWithAMessage) {
  struct row {
    std::string text;
    strings options;
    std::string err;  // the whole standard error; without a final newline only its beginning
  } rows[] = {
      {"x %", {}, "avr-tern: spec 'p1 %g.s x %' invalid\n"},
      {"%{qa", {}, "avr-tern: braced spec 'qa' is invalid at its end\n"},
      {"%W{qa", {}, "avr-tern: braced spec 'qa' is invalid at its end\n"},
      {"%{qa:x", {}, "avr-tern: braced spec body 'x' is invalid\n"},
      {"%{qa:x;:y", {}, "avr-tern: braced spec body 'y' is invalid\n"},
      {"%{qa:%{qb:x}", {}, "avr-tern: braced spec body '%{qb:x}' is invalid\n"},
      {"%{qa|qb}", {}, "avr-tern: braced spec 'qa|qb}' is invalid at '}'\n"},
      {"%{!qa}", {}, "avr-tern: braced spec '!qa}' is invalid at '}'\n"},
      {"%{.c}", {}, "avr-tern: braced spec '.c}' is invalid at '}'\n"},
      {"%{qa&qb:X}", {}, "avr-tern: braced spec 'qa&qb:X}' is invalid at ':'\n"},
      {"%{:X}", {}, "avr-tern: braced spec ':X}' is invalid at ':'\n"},
      {"%{qa:X;:Y;qb:Z}", {}, "avr-tern: braced spec 'qa:X;:Y;qb:Z}' is invalid at 'q'\n"},
      {"%{.s*:X}", {}, "avr-tern: braced spec '.s*:X}' is invalid at ':'\n"},
      {"%{qa:%*}", {}, "avr-tern: braced spec body '%*}' is invalid\n"},
      {"%xq", {}, "avr-tern: spec 'p1 %g.s %xq' has invalid '%xq'\n"},
      {"%Wq", {}, "avr-tern: spec 'p1 %g.s %Wq' has invalid '%Wq\n"},
      {"%W", {}, "avr-tern: spec 'p1 %g.s %W' has invalid '%W' at its end\n"},
      {"%x", {}, "avr-tern: spec 'p1 %g.s %x' has invalid '%x' at its end\n"},
      {"%x{abc", {}, "avr-tern: spec 'p1 %g.s %x{abc' invalid\n"},
      {"%g.o%Ox", {}, "avr-tern: spec 'p1 %g.s %g.o%Ox' has invalid '%0x'\n"},
      {"%u%O7", {}, "avr-tern: spec 'p1 %g.s %u%O7' has invalid '%07'\n"},
      {"%:if-exists", {}, "avr-tern: no arguments for spec function\n"},
      {"%:if exists(x)", {}, "avr-tern: malformed spec function name\n"},
      {"%:if-exists((x)", {}, "avr-tern: malformed spec function arguments\n"},
      {"%:nosuch(x)", {}, "avr-tern: unknown spec function 'nosuch'\n"},
      {"%:if-exists(%eoops)",
       {},
       "avr-tern: oops\navr-tern: error in args to spec function 'if-exists'\n"},
      {"%:if-exists(a\nb)", {}, "avr-tern: internal tern abort in execute, at "},
      {"%:version-compare(>= 4.1 mfoo=)",
       {"-mfoo=4.2"},
       "avr-tern: too few arguments to %:version-compare\n"},
      {"%:version-compare(>< 4.1 mfoo= -lbar)",
       {"-mfoo=4.2"},
       "avr-tern: too few arguments to %:version-compare\n"},
      {"%:version-compare(>= 4.1 4.2 mfoo= -lbar)",
       {"-mfoo=4.2"},
       "avr-tern: too many arguments to %:version-compare\n"},
      {"%:version-compare(== 4.1 mfoo= -lbar)",
       {"-mfoo=4.2"},
       "avr-tern: unknown operator '==' in %:version-compare\n"},
      {"%:version-compare(== 4.1 mfoo= -lbar)",
       {"-mfoo=4.x"},
       "avr-tern: invalid version number `4.x'\n"},
      {"%:version-compare(>= 4.x mfoo= -lbar)",
       {"-mfoo=4.2"},
       "avr-tern: invalid version number `4.x'\n"},
      {"%:version-compare(>= 4.1 mfoo= -lbar)",
       {"-mfoo=4.01"},
       "avr-tern: invalid version number `4.01'\n"},
      {"%:version-compare(>= 4.1 mfoo= -lbar)",
       {"-mfoo=4."},
       "avr-tern: invalid version number `4.'\n"},
      {"%(loop)", {}, "avr-tern: specs nested too deeply (more than 200 levels)\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text + " " + join(r.options));
    scratch s;
    set_up(s, "*loop:\nx %(loop)\n\n.c:\np1 %g.s " + r.text + "\n");
    run_result result = run_specs(s, concat(r.options, {"-c", "a.c"}), {.timeout_seconds = 60});
    EXPECT_FALSE(result.timed_out);
    EXPECT_TRUE(ended_as(s, result, {.status = 1, .err = std::nullopt, .progs = strings{}}));
    if (r.err.back() != '\n') {
      EXPECT_EQ(0u, result.err.rfind(r.err, 0)) << result.err;
      EXPECT_EQ(1u, result.err_lines().size()) << result.err;
      EXPECT_TRUE(!result.err.empty() && result.err.back() == '\n') << result.err;
    } else {
      EXPECT_EQ(r.err, result.err);
    }
    // A message is text: no NUL byte in it.
    EXPECT_EQ(std::string::npos, result.err.find('\0')) << result.err;
  }
}

// A specs file with groups nested very deeply is hostile input like any other: the driver
// evaluates a reasonable depth and refuses more with one message, before its stack runs out.
TEST_F(SpecLanguage, DeeplyNestedGroupsEndCleanly) {
  auto nested = [](int depth) {
    std::string spec;
    for (int i = 0; i < depth; ++i)
      spec += "%{!qz:";
    return spec + "x" + std::string(depth, '}');
  };
  {
    scratch s;
    set_up(s, ".c:\np1 %g.s " + nested(100) + "\n");
    run_result r = run_specs(s, {"-c", "a.c"});
    EXPECT_TRUE(ended_as(s, r, {}));
    argv_pattern p(s);
    EXPECT_TRUE(ran(s.log(), p, {{"p1", {"$s.s", "x"}}}));
  }
  set_up(sc, ".c:\np1 %g.s " + nested(100000) + "\n");
  run_result r = run_specs(sc, {"-c", "a.c"}, {.timeout_seconds = 60});
  EXPECT_TRUE(ended_as(
      sc, r, {.status = 1, .err = "avr-tern: specs nested too deeply (more than 200 levels)\n"}));
}

}  // namespace
}  // namespace blackbox
