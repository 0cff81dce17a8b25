/*
 * Checks the exported switch list as exact text: its quoting, its cut at a byte limit, and its
 * value in the environment. The fixture turns compact rows into switch records; the tests render
 * them and compare whole strings, so the separators count too. A suppressed switch leaves its
 * separating space behind, which accounts for the double, leading and trailing spaces in the
 * expected texts.
 */
#include "options/gather_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "options/option_test_support.h"
#include "support/test_support.h"

namespace tern {
namespace {

// Shorthand for one switch record: a row such as {"c"} has no arguments and an undecided state.
struct switch_row {
  switch_row(const char* p, std::vector<const char*> a = {}, int live = SWITCH_UNDECIDED)
      : part1(p), args(std::move(a)), live_cond(live) {}
  const char* part1;
  std::vector<const char*> args;  // empty: no args array
  int live_cond;
};

struct GatherOptions : ::testing::Test {
  option_parts ctx;
  // Owns the args arrays that the switch records point into, so it must stay unchanged while those
  // records are read.
  std::vector<std::vector<const char*>> arrays;

  void set_switches(const std::vector<switch_row>& rows) {
    arrays.clear();
    arrays.reserve(rows.size());
    ctx.opts.switches.clear();
    for (const switch_row& r : rows) {
      const char** args = nullptr;
      if (!r.args.empty()) {
        arrays.push_back(r.args);
        // The terminating null goes in before data() is taken, since growing the vector can move
        // its elements.
        arrays.back().push_back(nullptr);
        args = arrays.back().data();
      }
      ctx.opts.switches.push_back({r.part1, args, r.live_cond, 0, 0});
    }
    // The records are pushed directly and not through add_switch, so the count has to be set by
    // hand.
    ctx.opts.n_switches = static_cast<int>(rows.size());
  }
};

// A quote inside a word closes the quoting, adds an escaped quote and opens the quoting again. A
// cancelled switch is still written; of the states tried here, just SWITCH_SUPPRESSED leaves a
// switch out.
TEST_F(GatherOptions, QuotesEachSwitchAndArgument) {
  struct row {
    std::vector<switch_row> switches;
    const char* text;
  } rows[] = {
      {{}, "GATHER_TERN_OPTIONS="},
      {{{"c"}, {"o", {"x.o"}}, {"DX='a'"}, {"mmcu=atmega8"}},
       "GATHER_TERN_OPTIONS='-c' '-o' 'x.o' '-DX='\\''a'\\''' '-mmcu=atmega8'"},
      {{{"+e1"}, {"--help"}}, "GATHER_TERN_OPTIONS='-+e1' '---help'"},
      {{{"'"}}, "GATHER_TERN_OPTIONS='-'\\'''"},
      {{{"x", {"a b", "'c"}}}, "GATHER_TERN_OPTIONS='-x' 'a b' ''\\''c'"},
      {{{"a"}, {"b", {}, SWITCH_SUPPRESSED}, {"c"}}, "GATHER_TERN_OPTIONS='-a'  '-c'"},
      {{{"a", {}, SWITCH_SUPPRESSED}, {"b"}}, "GATHER_TERN_OPTIONS= '-b'"},
      {{{"a", {}, SWITCH_LIVE_YES}, {"b", {}, SWITCH_CANCELLED}}, "GATHER_TERN_OPTIONS='-a' '-b'"},
  };
  for (const row& r : rows) {
    set_switches(r.switches);
    EXPECT_STREQ(r.text, gather_tern_options_text(ctx.options));
  }
}

// A text longer than the limit ends after the last whole switch group that fits with its
// terminating null; the counts say how many of the switches it holds.
TEST_F(GatherOptions, CutAfterTheLastWholeSwitchWithinTheLimit) {
  // 41 characters: 20 up to the "=", 4 for '-c', 11 for '-o' 'x.o' with their spaces, 6 for '-DX'
  // with its space. With the null it needs 42 bytes.
  const std::string whole = "GATHER_TERN_OPTIONS='-c' '-o' 'x.o' '-DX'";
  struct row {
    // In bytes, null included. The text up to 'x.o' has 35 characters, so a limit of 35 already
    // drops that whole group; the text up to '-c' has 24, so 25 holds it and 24 does not.
    size_t limit;
    const char* text;
    int exported;
  } rows[] = {
      {whole.size() + 1, "GATHER_TERN_OPTIONS='-c' '-o' 'x.o' '-DX'", 3},
      {whole.size(), "GATHER_TERN_OPTIONS='-c' '-o' 'x.o'", 2},
      // A switch and its arguments stay together.
      {whole.size() - 6, "GATHER_TERN_OPTIONS='-c'", 1},
      {25, "GATHER_TERN_OPTIONS='-c'", 1},
      {24, "GATHER_TERN_OPTIONS=", 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.limit);
    set_switches({{"c"}, {"o", {"x.o"}}, {"DX"}});
    gather_counts counts;
    EXPECT_STREQ(r.text, gather_tern_options_text(ctx.options, r.limit, &counts));
    EXPECT_EQ(r.exported, counts.exported);
    EXPECT_EQ(3, counts.switches);
  }
  // Suppressed switches are not counted; the separators before them are kept while they fit.
  set_switches({{"a"}, {"b", {}, SWITCH_SUPPRESSED}, {"long-switch"}});
  gather_counts counts;
  // The kept text has 25 characters; one more space and the 14 of '-long-switch' would make 40,
  // more than a limit of 30 allows.
  EXPECT_STREQ("GATHER_TERN_OPTIONS='-a' ", gather_tern_options_text(ctx.options, 30, &counts));
  EXPECT_EQ(1, counts.exported);
  EXPECT_EQ(2, counts.switches);
}

TEST_F(GatherOptions, EnvironmentFollowsTheSwitchState) {
  testing::scoped_env saved("GATHER_TERN_OPTIONS");
  set_switches({{"c"}, {"o", {"x.o"}}});
  set_gather_tern_options(ctx.options);
  const char* first = getenv("GATHER_TERN_OPTIONS");
  ASSERT_NE(nullptr, first);
  EXPECT_STREQ("'-c' '-o' 'x.o'", first);
  // Only the record changes, so the second export has to replace the value set by the first one.
  ctx.opts.switches[0].live_cond = SWITCH_SUPPRESSED;
  set_gather_tern_options(ctx.options);
  EXPECT_STREQ(" '-o' 'x.o'", getenv("GATHER_TERN_OPTIONS"));
}

}  // namespace
}  // namespace tern
