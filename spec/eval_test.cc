/*
 * Runs small specs through the evaluator and compares the stored arguments, the flags and delete
 * queues left in ctx, or the text written to standard error. The first tests stop at the argument
 * vector, going through do_spec_2 or calling do_spec_1 directly. A direct caller resets
 * argbuf_index first and calls finish_pending_arg last, because do_spec_1 leaves an unfinished
 * argument pending. The later tests go through do_spec with commands echoed instead of run, so
 * that command boundaries can be read from the echo and from execution_count.
 */
#include "spec/eval.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "spec/eval_test_fixture.h"

namespace tern {
namespace {

using strings = std::vector<std::string>;

class SpecEval : public SpecEvalFixture {};

struct split_case {
  const char* spec;
  strings expected;
};

// A backslash makes the next character plain text, so a quoted newline stays inside its argument
// instead of ending a command. An unquoted "|" ends the argument before it but not its own: "a|b"
// gives "a" and "|b", and it takes a blank after the marker to make it stand alone.
TEST_F(SpecEval, SplitsTextIntoArguments) {
  const split_case cases[] = {
      {"a  b\tc", {"a", "b", "c"}},
      {"  a  ", {"a"}},
      {"", {}},
      {"a\\ b", {"a b"}},
      {"50\\%", {"50%"}},
      {"\\\\x \\|", {"\\x", "|"}},
      {"a\\\nb", {"a\nb"}},
      // A pending "%" is not an argument by itself; it starts the next one.
      {"%% x", {"%x"}},
      {"a|b", {"a", "|b"}},
      {"a | b", {"a", "|", "b"}},
      // A backslash at the very end quotes nothing.
      {"x\\", {"x"}},
      {"\\", {}},
  };
  for (const split_case& c : cases)
    EXPECT_EQ(c.expected, eval(c.spec)) << "spec: " << c.spec;
}

// The "%" made by "%%" does not set arg_going, so the blank after it finds no argument to finish
// and "b" joins it.
TEST_F(SpecEval, TextThatIsNotGoingWaitsForTheNextArgument) {
  EXPECT_EQ((strings{"a", "%b"}), eval("a %% b"));
}

// With inswitch 1 the "%", blank, newline, "|" and backslash lose their meaning: nothing is
// stored, and the whole text waits as one argument.
TEST_F(SpecEval, LiteralModeAddsEveryCharacterToThePendingArgument) {
  ctx.eval.argbuf_index = 0;
  EXPECT_EQ(0, do_spec_1(ctx, "%b x\n|\\", 1, nullptr));
  EXPECT_EQ(0, ctx.eval.argbuf_index);
  EXPECT_EQ(1, ctx.eval.arg_going);
  finish_pending_arg(ctx);
  EXPECT_EQ(strings{"%b x\n|\\"}, args());
}

// "ab" stays pending, the literal "c d" extends it to "abc d", and the blank read with inswitch 0
// ends it before "e" starts.
TEST_F(SpecEval, NestedEvaluationJoinsThePendingArgument) {
  ctx.eval.argbuf_index = 0;
  do_spec_1(ctx, "ab", 0, nullptr);
  do_spec_1(ctx, "c d", 1, nullptr);
  do_spec_1(ctx, " ", 0, nullptr);
  do_spec_1(ctx, "e", 0, nullptr);
  finish_pending_arg(ctx);
  EXPECT_EQ((strings{"abc d", "e"}), args());
}

// One slot is kept for the closing null, so 10 slots hold 9 arguments. The tenth makes it 20
// slots, and the twentieth makes it 40.
TEST_F(SpecEval, StoreDoublesTheBufferAndKeepsItTerminated) {
  ctx.eval.argbuf_index = 0;
  for (int i = 0; i < 9; i++)
    store_arg(ctx, "x", 0, 0);
  EXPECT_EQ(10, ctx.eval.argbuf_length);
  store_arg(ctx, "tenth", 0, 0);
  EXPECT_EQ(20, ctx.eval.argbuf_length);
  EXPECT_EQ(20u, ctx.eval.argbuf.size());
  for (int i = 0; i < 10; i++)
    store_arg(ctx, "x", 0, 0);
  EXPECT_EQ(40, ctx.eval.argbuf_length);
  EXPECT_EQ(20, ctx.eval.argbuf_index);
  EXPECT_EQ(nullptr, ctx.eval.argbuf[20]);
  EXPECT_STREQ("tenth", ctx.eval.argbuf[9]);
}

// "-o" is stored at index 1, so the position is 2, the index of "out.o". "-ofile" carries its name
// in the same word and does not count.
TEST_F(SpecEval, OnlyAnExactDashOMarksTheOutputPosition) {
  eval("a -ofile b");
  EXPECT_EQ(0, ctx.eval.have_o_argbuf_index);
  eval("a -o out.o b");
  EXPECT_EQ(2, ctx.eval.have_o_argbuf_index);
  EXPECT_STREQ("out.o", ctx.eval.argbuf[ctx.eval.have_o_argbuf_index]);
  // A later evaluation without "-o" leaves the position alone.
  eval("x");
  EXPECT_EQ(2, ctx.eval.have_o_argbuf_index);
}

// The blank right after "%d" clears the flag, so "next" is not queued and "tmp.x" is the single
// entry. The last "%w" is cleared in the same way, which leaves "out.o" recorded.
TEST_F(SpecEval, FlagsApplyToTheNextArgumentAndBlanksClearThem) {
  ctx.comp.input_file_number = 1;
  // The output name goes into the slot numbered input_file_number, so slot 1 must exist before the
  // evaluation.
  ctx.run.outfiles.assign(2, nullptr);
  eval("%wout.o %d next %dtmp.x %w after");
  EXPECT_EQ((strings{"out.o", "next", "tmp.x", "after"}), args());
  EXPECT_STREQ("out.o", ctx.run.outfiles[1]);
  ASSERT_NE(nullptr, ctx.temps.always_delete_queue.load());
  EXPECT_STREQ("tmp.x", ctx.temps.always_delete_queue.load()->name);
  EXPECT_EQ(nullptr, ctx.temps.always_delete_queue.load()->next);
  // An output file is also queued for deletion on failure.
  ASSERT_NE(nullptr, ctx.temps.failure_delete_queue.load());
  EXPECT_STREQ("out.o", ctx.temps.failure_delete_queue.load()->name);
}

TEST_F(SpecEval, TrailingPercentIsFatal) {
  EXPECT_EQ("tern: spec 'abc %' invalid\n", fatal_message("abc %"));
}

TEST_F(SpecEval, SelfSpecAppendsSwitches) {
  add_switch("c");
  do_self_spec(ctx, "-mfoo  -mbar");
  ASSERT_EQ(3, ctx.opts.n_switches);
  ASSERT_EQ(3u, ctx.opts.switches.size());
  EXPECT_STREQ("c", ctx.opts.switches[0].part1);
  EXPECT_STREQ("mfoo", ctx.opts.switches[1].part1);
  EXPECT_STREQ("mbar", ctx.opts.switches[2].part1);
  EXPECT_EQ(nullptr, ctx.opts.switches[2].args);
  EXPECT_EQ(SWITCH_UNDECIDED, ctx.opts.switches[2].live_cond);
  EXPECT_EQ(0, ctx.opts.switches[2].validated);

  // A spec that gives no words must leave the earlier switches in place.
  do_self_spec(ctx, "");
  EXPECT_EQ(3, ctx.opts.n_switches);
}

// "-mok" is a good word that comes first, yet it is not added either: the words are checked before
// the table changes.
TEST_F(SpecEval, SelfSpecWordWithoutDashIsFatalAndLeavesTheTable) {
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(do_self_spec(ctx, "-mok mfoo"), fatal_exit);
  EXPECT_EQ("tern: switch 'mfoo' does not start with '-'\n",
            ::testing::internal::GetCapturedStderr());
  EXPECT_EQ(0, ctx.opts.n_switches);
}

TEST_F(SpecEval, OptionSpecsDoNothingInThisBuild) {
  do_option_spec(ctx, "", "-m%(VALUE)");
  do_option_spec(ctx, "cpu", "-m%(VALUE)");
  EXPECT_EQ(0, ctx.opts.n_switches);
}

// Command boundaries run execute, which under -### only echoes the commands.
class SpecCommands : public SpecEvalFixture {
protected:
  SpecCommands() {
    // With these flags a command is echoed to standard error and not started, so the program names
    // in the specs need not exist.
    ctx.opts.verbose_flag = ctx.opts.verbose_only_flag = 1;
    add_switch("O2");
  }

  /// The echo of the commands that do_spec runs for spec.
  std::string run(const char* spec, int expected_result = 0) {
    ::testing::internal::CaptureStderr();
    int result = do_spec(ctx, spec);
    std::string echo = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(expected_result, result) << spec;
    return echo;
  }
};

struct command_case {
  const char* spec;
  int use_pipes;
  const char* echo;
  // Growth of execution_count; a pipeline counts once, however many programs it joins.
  int commands;
};

// use_pipes matters for a marker at the end of a line: with it "p1 a |" is joined to the next line
// as one pipeline, without it the two lines run as two commands. A marker in the middle of a line
// makes a pipeline even when use_pipes is 0.
TEST_F(SpecCommands, NewlinesAndPipeMarkersDelimitCommands) {
  const command_case cases[] = {
      {"x y", 0, " \"x\" \"y\"\n", 1},
      {"x y |", 0, " \"x\" \"y\"\n", 1},
      {"x y |\n", 1, " \"x\" \"y\"\n", 1},
      {"p1 a |\np2 b\n", 1, " \"p1\" \"a\" |\n \"p2\" \"b\"\n", 1},
      {"p1 a |\np2 b\n", 0, " \"p1\" \"a\"\n \"p2\" \"b\"\n", 2},
      {"\n\n  \n", 0, "", 0},
      {"a\n\nb", 0, " \"a\"\n \"b\"\n", 2},
      // Markers that would start an empty command are dropped.
      {"a | | b", 0, " \"a\" |\n \"b\"\n", 1},
      {"| a |", 0, " \"a\"\n", 1},
      {"a |\n|\nb |\n", 1, " \"a\" |\n \"b\"\n", 1},
      {"|\n| |", 1, "", 0},
  };
  for (const command_case& c : cases) {
    ctx.opts.use_pipes = c.use_pipes;
    // The cases share one ctx and the counter keeps growing, so the difference is compared.
    int before = ctx.diag.execution_count;
    EXPECT_EQ(c.echo, run(c.spec)) << "spec: " << c.spec << " pipes " << c.use_pipes;
    EXPECT_EQ(c.commands, ctx.diag.execution_count - before) << "spec: " << c.spec;
  }
}

TEST_F(SpecCommands, DroppedMarkersKeepTheOutputPosition) {
  run("| | x -o out.o");
  EXPECT_EQ(3, ctx.eval.argbuf_index);
  EXPECT_EQ(2, ctx.eval.have_o_argbuf_index);
  EXPECT_STREQ("out.o", ctx.eval.argbuf[ctx.eval.have_o_argbuf_index]);
}

// No "-c" is given, so the body is used. Its newline runs "a b" before the group closes, and no
// argument is left for the group to queue.
TEST_F(SpecCommands, FailureGroupWhoseCommandRanQueuesNothing) {
  EXPECT_EQ(" \"a\" \"b\"\n", run("a %W{!c:b\n}"));
  EXPECT_EQ(nullptr, ctx.temps.failure_delete_queue.load());
}

TEST_F(SpecCommands, EmptyCommandStillExportsTheSwitches) {
  // Removes a value inherited from the environment, which would satisfy the check below without an
  // export.
  unsetenv("GATHER_TERN_OPTIONS");
  EXPECT_EQ("", run("\n"));
  EXPECT_NE(nullptr, getenv("GATHER_TERN_OPTIONS"));
  unsetenv("GATHER_TERN_OPTIONS");
  EXPECT_EQ("", run(""));
  EXPECT_NE(nullptr, getenv("GATHER_TERN_OPTIONS"));
}

// "first" runs at its newline. The error then ends the evaluation while "second" is still waiting
// for its own newline, so neither it nor "third" runs.
TEST_F(SpecCommands, ErrorStopsBeforeTheLineRuns) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(-1, do_spec(ctx, "first\nsecond %eunsupported option\nthird\n"));
  EXPECT_EQ(" \"first\"\ntern: unsupported option\n", ::testing::internal::GetCapturedStderr());
  EXPECT_EQ(1, ctx.diag.execution_count);
}

}  // namespace
}  // namespace tern
