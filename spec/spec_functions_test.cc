/*
 * Tests the %: calls, mostly by evaluating spec text through the fixture and comparing the stored
 * arguments or the fatal message. Many tests run a table of cases in a loop that prints the
 * failing one. Evaluation reads the switches held in ctx, so a case that depends on them sets them
 * first. Some tests call the C++ functions directly, which passes the arguments exactly as
 * written.
 */
#include "spec/spec_functions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "spec/eval_test_fixture.h"

namespace tern {
namespace {

using strings = std::vector<std::string>;

// Each test gets a fresh object, so the destructor removes a test's files before the next test
// starts.
class SpecFunctions : public SpecEvalFixture {
protected:
  /// What evaluating spec stores, given the switches of command_line
  /// (space-separated, without arguments).
  strings eval_with(const char* command_line, const std::string& spec) {
    set_switches(command_line);
    return eval(spec.c_str());
  }

  void set_switches(const char* command_line) {
    ctx.opts.switches.clear();
    // The count is separate from the vector and bounds the switch loop in
    // version_compare_spec_function, so both must be reset together.
    ctx.opts.n_switches = 0;
    std::string line = command_line;
    size_t start = 0;
    while (start < line.size()) {
      size_t end = line.find(' ', start);
      if (end == std::string::npos)
        end = line.size();
      // Skips the empty pieces between doubled spaces and drops the dash. In "-mfoo=4.0 -mfoo=4.2"
      // the first piece ends at 9, and its last 8 characters, mfoo=4.0, are saved because line is
      // gone on return.
      if (end > start)
        add_switch(ctx.save(line.c_str() + start + 1, end - start - 1));
      start = end + 1;
    }
  }

  /// The message of the fatal error that f must end with.
  template <typename F> std::string fatal_output(F f) {
    testing::fatal_outcome outcome = testing::run_catching_fatal(f);
    EXPECT_EQ(1, outcome.status);
    return outcome.err;
  }

  /// A readable file with an absolute name.
  std::string make_file() {
    // The name is fixed, so a second call in one test reopens the same file. Callers splice it
    // into spec text, where a space would split the argument.
    std::string name = ::testing::TempDir() + "spec_functions_test_file";
    FILE* f = fopen(name.c_str(), "w");
    EXPECT_NE(nullptr, f);
    if (f)
      fclose(f);
    made_files.push_back(name);
    return name;
  }

  ~SpecFunctions() override {
    for (const std::string& name : made_files)
      remove(name.c_str());
  }

  std::vector<std::string> made_files;
};

struct version_case {
  const char* command_line;
  const char* call;  // the arguments of %:version-compare
  bool adds;         // whether "-lbar" is added
};

// 4.1 lies in the range >< 4.1 5, while 5 and 5.0 do not. In the -mno-foo=4.2 row the earlier
// -mfoo=4.2 would satisfy >= 4.1, so the empty result rests on the live check. -mfoobar is kept
// out by the = in the prefix.
TEST_F(SpecFunctions, VersionCompareOperators) {
  const version_case cases[] = {
      {"-mfoo=4.1.2", ">= 4.1 mfoo= -lbar", true},
      {"-mfoo=4.1", ">= 4.1 mfoo= -lbar", true},
      {"-mfoo=4.0", ">= 4.1 mfoo= -lbar", false},
      {"", ">= 4.1 mfoo= -lbar", false},
      {"-mfoo=4.10", ">= 4.9 mfoo= -lbar", true},
      {"-mfoo=4.1", ">=x 4.1 mfoo= -lbar", true},
      {"", "< 4.1 mfoo= -lbar", true},
      {"-mfoo=4.0.9", "< 4.1 mfoo= -lbar", true},
      {"-mfoo=4.1", "< 4.1 mfoo= -lbar", false},
      {"", "!> 4.1 mfoo= -lbar", true},
      {"-mfoo=4.0", "!> 4.1 mfoo= -lbar", true},
      {"-mfoo=4.1", "!> 4.1 mfoo= -lbar", false},
      {"", "!< 4.1 mfoo= -lbar", true},
      {"-mfoo=4.1", "!< 4.1 mfoo= -lbar", true},
      {"-mfoo=4.0", "!< 4.1 mfoo= -lbar", false},
      {"-mfoo=4.9", ">< 4.1 5 mfoo= -lbar", true},
      {"-mfoo=4.1", ">< 4.1 5 mfoo= -lbar", true},
      {"-mfoo=5", ">< 4.1 5 mfoo= -lbar", false},
      {"-mfoo=5.0", ">< 4.1 5 mfoo= -lbar", false},
      {"-mfoo=4.0", ">< 4.1 5 mfoo= -lbar", false},
      {"", ">< 4.1 5 mfoo= -lbar", false},
      {"", "<> 4.1 5 mfoo= -lbar", true},
      {"-mfoo=4.0", "<> 4.1 5 mfoo= -lbar", true},
      {"-mfoo=5", "<> 4.1 5 mfoo= -lbar", true},
      {"-mfoo=4.9", "<> 4.1 5 mfoo= -lbar", false},
      // The last live switch gives the value.
      {"-mfoo=4.0 -mfoo=4.2", ">= 4.1 mfoo= -lbar", true},
      {"-mfoo=4.2 -mfoo=4.0", ">= 4.1 mfoo= -lbar", false},
      {"-mfoo=4.2 -mno-foo=4.2", ">= 4.1 mfoo= -lbar", false},
      {"-mfoobar", ">= 4.1 mfoo= -lbar", false},
  };
  for (const version_case& c : cases) {
    std::string spec = std::string("%:version-compare(") + c.call + ")";
    EXPECT_EQ(c.adds ? strings{"-lbar"} : strings{}, eval_with(c.command_line, spec))
        << c.command_line << " with " << spec;
  }
}

struct version_error_case {
  const char* command_line;
  const char* call;
  const char* message;
};

// The rows also fix the order of the checks: argument count, version numbers, operator. With
// -mfoo=4.x the version is reported before the unknown ==; with no switch nothing is compared, so
// == itself is reported.
TEST_F(SpecFunctions, VersionCompareErrorsAreFatal) {
  const version_error_case cases[] = {
      {"-mfoo=4.2", ">= 4.1 mfoo=", "too few arguments to %:version-compare"},
      {"-mfoo=4.2", ">= 4.1", "too few arguments to %:version-compare"},
      {"-mfoo=4.2", ">< 4.1 mfoo= -lbar", "too few arguments to %:version-compare"},
      {"-mfoo=4.2", ">= 4.1 4.2 mfoo= -lbar", "too many arguments to %:version-compare"},
      {"-mfoo=4.2", "!< 4.1 4.2 mfoo= -lbar", "too many arguments to %:version-compare"},
      {"-mfoo=4.2", "== 4.1 mfoo= -lbar", "unknown operator '==' in %:version-compare"},
      {"", "== 4.1 mfoo= -lbar", "unknown operator '==' in %:version-compare"},
      {"-mfoo=4.2", "<= 4.1 mfoo= -lbar", "unknown operator '<=' in %:version-compare"},
      {"-mfoo=4.2", "> 4.1 mfoo= -lbar", "unknown operator '>' in %:version-compare"},
      {"-mfoo=4.x", "== 4.1 mfoo= -lbar", "invalid version number `4.x'"},
      {"-mfoo=4.01", ">= 4.1 mfoo= -lbar", "invalid version number `4.01'"},
      {"-mfoo=4.", ">= 4.1 mfoo= -lbar", "invalid version number `4.'"},
      {"-mfoo=", ">= 4.1 mfoo= -lbar", "invalid version number `'"},
      {"-mfoo=4", ">= 4.x mfoo= -lbar", "invalid version number `4.x'"},
      {"-mfoo=4.5", ">< 4.1 5.x mfoo= -lbar", "invalid version number `5.x'"},
  };
  for (const version_error_case& c : cases) {
    set_switches(c.command_line);
    std::string spec = std::string("%:version-compare(") + c.call + ")";
    EXPECT_EQ(std::string("tern: ") + c.message + "\n", fatal_message(spec.c_str()))
        << c.command_line << " with " << spec;
  }
}

TEST_F(SpecFunctions, VersionCompareWithEmptyOperatorIsFatal) {
  // The closing null is not counted in the argc of 4, which is the right number for one version,
  // so only the operator is at fault.
  const char* argv[] = {"", "4.1", "mfoo=", "-lbar", nullptr};
  EXPECT_EQ("tern: empty operator in %:version-compare\n",
            fatal_output([&] { version_compare_spec_function(ctx, 4, argv); }));
}

// Components rank as numbers, and a version that continues another is the higher one, so 1.0.0 is
// above 1.0. Swapping the operands must flip the sign.
TEST_F(SpecFunctions, CompareVersionStringsComparesComponents) {
  struct pair_case {
    const char* lower;
    const char* higher;
  };
  const pair_case cases[] = {{"4.9", "4.10"},  {"4.10", "4.10.1"}, {"0.5", "0.10"},
                             {"1.0", "1.0.0"}, {"9", "10"},        {"0", "0.0"}};
  for (const pair_case& c : cases) {
    EXPECT_LT(compare_version_strings(ctx, c.lower, c.higher), 0) << c.lower << " " << c.higher;
    EXPECT_GT(compare_version_strings(ctx, c.higher, c.lower), 0) << c.higher << " " << c.lower;
  }
  EXPECT_EQ(0, compare_version_strings(ctx, "4.1.2", "4.1.2"));
}

// The hand-written check and the pattern that guards the comparison agree.
TEST_F(SpecFunctions, VersionNumbersAreDigitRunsWithoutLeadingZeros) {
  struct number_case {
    const char* text;
    bool valid;
  };
  const number_case cases[] = {
      {"0", true},       {"1", true},       {"10", true},  {"4.1.2", true}, {"0.0", true},
      {"1.0.0.0", true}, {"100.200", true}, {"", false},   {"01", false},   {"00", false},
      {"4.", false},     {"4..1", false},   {".1", false}, {"4.x", false},  {"a", false},
      {"1.01", false},   {"4.1 ", false},   {"-1", false}, {"1e3", false},  {"4.1\n", false},
  };
  for (const number_case& c : cases) {
    EXPECT_EQ(c.valid, is_version_number(c.text)) << '"' << c.text << '"';
    // A result of 0 also shows that the pattern accepted the text. An invalid text goes second,
    // behind the valid 1, so it is the one the message must name.
    if (c.valid) {
      EXPECT_EQ(0, compare_version_strings(ctx, c.text, c.text)) << c.text;
    } else {
      EXPECT_EQ(std::string("tern: invalid version number `") + c.text + "'\n",
                fatal_output([&] { compare_version_strings(ctx, "1", c.text); }));
    }
  }
}

struct exists_case {
  std::string spec;
  strings expected;
};

// A directory counts too, since access() is asked only about reading, so / is returned. A wrong
// number of arguments gives an empty result and no error, unlike in replace-outfile.
TEST_F(SpecFunctions, IfExistsNeedsAnAbsoluteReadablePath) {
  std::string file = make_file();
  const exists_case cases[] = {
      {"%:if-exists(" + file + ")", {file}},
      {"%:if-exists(/)", {"/"}},
      {"%:if-exists(/no/such/file)", {}},
      // "." is readable but not absolute.
      {"%:if-exists(.)", {}},
      {"%:if-exists(" + file + " " + file + ")", {}},
      {"%:if-exists()", {}},
      {"%:if-exists-else(/no/such x.o)", {"x.o"}},
      {"%:if-exists-else(" + file + " x.o)", {file}},
      {"%:if-exists-else(. x.o)", {"x.o"}},
      {"%:if-exists-else(/a)", {}},
      {"%:if-exists-else(/no/such x.o y.o)", {}},
  };
  for (const exists_case& c : cases)
    EXPECT_EQ(c.expected, eval(c.spec.c_str())) << c.spec;
}

TEST_F(SpecFunctions, CallJoinsTheCommandBeingBuilt) {
  // With -a set, %{a:yes;:no} shows that arguments are evaluated before the function sees them. In
  // the last row %%{a:yes} reaches the function as %{a:yes}, and evaluating the returned text
  // gives yes.
  set_switches("-a");
  const exists_case cases[] = {
      {"a %:if-exists(/) b", {"a", "/", "b"}},
      {"%:if-exists(/)b", {"/", "b"}},
      // Characters pending before the call start the returned argument, and
      // stay pending when nothing is returned.
      {"x%:if-exists(/) y", {"x/", "y"}},
      {"x%:if-exists(/no) y", {"x", "y"}},
      {"x%:if-exists(/no)y", {"xy"}},
      {"%:if-exists-else(/no %{a:yes;:no})", {"yes"}},
      {"%:if-exists-else(/no %{b:yes;:no})", {"no"}},
      {"%:if-exists-else(/no (x))", {"(x)"}},
      {"%:if-exists-else(/no x.o)%:if-exists-else(/no y.o)", {"x.o", "y.o"}},
      // The returned text is spec text of its own.
      {"%:if-exists-else(/no %%{a:yes})", {"yes"}},
  };
  for (const exists_case& c : cases) {
    EXPECT_EQ(c.expected, eval(c.spec.c_str())) << c.spec;
    // A call must undo its own increment even when it returns nothing, or the count would grow
    // from row to row.
    EXPECT_EQ(0, ctx.eval.processing_spec_function) << c.spec;
  }
}

// %.d sets the replacement before the call and %{o} uses it afterwards. If evaluating the
// arguments lost it, x.o would not become x.d.
TEST_F(SpecFunctions, CallRestoresTheSuffixReplacement) {
  static const char* out_args[] = {"dir/x.o", nullptr};
  add_switch("o", out_args);
  EXPECT_EQ((strings{"/", "-o", "dir/x.d"}), eval("%.d %:if-exists(/) %{o}"));
}

// %%eboom leaves the arguments as %eboom and fails only as returned text. The result is then -1
// and not a fatal error, with "a" already stored and "after" not reached.
TEST_F(SpecFunctions, FailingReturnedTextFailsTheCall) {
  std::string err = eval_stderr("a %:if-exists-else(/no %%eboom) after", -1);
  EXPECT_NE(std::string::npos, err.find("boom"));
  EXPECT_EQ(strings{"a"}, args());
}

TEST_F(SpecFunctions, ReplaceOutfileRenamesEveryMatchingOutput) {
  // The loop stops at the smaller of this and the size of outfiles; below 3, the second a.o would
  // keep its name.
  ctx.opts.n_infiles = 4;
  ctx.run.outfiles = {"a.o", nullptr, "a.o", "c.o"};
  EXPECT_EQ(strings{}, eval("%:replace-outfile(a.o b.o)"));
  ASSERT_EQ(4u, ctx.run.outfiles.size());
  EXPECT_STREQ("b.o", ctx.run.outfiles[0]);
  EXPECT_EQ(nullptr, ctx.run.outfiles[1]);
  EXPECT_STREQ("b.o", ctx.run.outfiles[2]);
  EXPECT_STREQ("c.o", ctx.run.outfiles[3]);
  EXPECT_NE(ctx.run.outfiles[0], ctx.run.outfiles[2]) << "each entry gets a copy of its own";
}

// In %:if-exists((x) the inner parenthesis uses up the only closing one, so the text ends inside
// the arguments. The empty name in %:(x) passes the character check and fails in the lookup.
TEST_F(SpecFunctions, MalformedCallsAreFatal) {
  struct call_case {
    const char* spec;
    const char* message;
  };
  const call_case cases[] = {
      {"%:nosuch(x)", "unknown spec function 'nosuch'"},
      {"%:(x)", "unknown spec function ''"},
      {"%:if-exists", "no arguments for spec function"},
      {"%:", "no arguments for spec function"},
      {"%:if exists(x)", "malformed spec function name"},
      {"%:if-exists((x)", "malformed spec function arguments"},
      {"%:if-exists(x", "malformed spec function arguments"},
      {"%:replace-outfile(a.o)", "wrong number of arguments to %:replace-outfile"},
  };
  for (const call_case& c : cases)
    EXPECT_EQ(std::string("tern: ") + c.message + "\n", fatal_message(c.spec)) << c.spec;
}

// Unlike failing returned text, failing arguments end the run. %e prints its own message first,
// then eval_spec_function adds the one that names the function.
TEST_F(SpecFunctions, FailingArgumentsAreFatal) {
  std::string err = fatal_message("%:if-exists(%eboom)");
  EXPECT_EQ("tern: boom\ntern: error in args to spec function 'if-exists'\n", err);
}

}  // namespace
}  // namespace tern
