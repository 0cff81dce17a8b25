/*
 * Checks which library directory the device switches select and how the variant table prints. A
 * variant_driver wraps a fresh driver context with the built-in texts; tests replace some of them,
 * run choose_multilib_dir and compare the directories, the switches in effect or the printed
 * lines. Whatever should affect the choice has to be in place before it, since the first question
 * fixes the switches in effect, so table rows each get a new driver.
 */
#include "driver/multilib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "driver/context.h"

namespace tern {
namespace {

using strings = std::vector<std::string>;

// A driver with the built-in variant texts and the given switches.
struct variant_driver {
  driver_context ctx;

  explicit variant_driver(const strings& switches = {}) {
    build_multilib_texts(ctx);
    // One group of five alternatives, so avr4 in effect keeps the default avr2 out. Set after
    // build_multilib_texts so that these values are the ones in force.
    ctx.spec_table.multilib_options = "mmcu=avr2/mmcu=avr3/mmcu=avr4/mmcu=avr5/mmcu=avr6";
    ctx.spec_table.multilib_extra = "";
    for (const std::string& s : switches)
      add_switch(s.c_str());
  }
  void add_switch(const char* part1, int live_cond = SWITCH_UNDECIDED) {
    ctx.opts.switches.push_back({ctx.save(part1), nullptr, live_cond, 0, 0});
    ctx.opts.n_switches++;
  }
  std::string dir() const { return text(ctx.multilib.multilib_dir); }
  std::string os_dir() const { return text(ctx.multilib.multilib_os_dir); }
  strings mswitches() const {
    strings out;
    for (const mswitchstr& m : ctx.multilib.mswitches)
      out.emplace_back(m.str, static_cast<size_t>(m.len));
    return out;
  }
  std::string printed() {
    // Keeps text buffered earlier out of the capture; the second flush moves the table out of the
    // stdio buffer before it is read.
    fflush(stdout);
    ::testing::internal::CaptureStdout();
    print_multilib_table(ctx);
    fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
  }
  static std::string text(const char* t) { return t ? t : "(null)"; }
};

TEST(MultilibTexts, AreTheRawTablesJoined) {
  variant_driver d;
  const spec_table_state& t = d.ctx.spec_table;
  // Each entry is a directory, its conditions and a ';'. The avr4 entry asks for mmcu=avr4 and,
  // with '!', against the other four.
  EXPECT_STREQ(". !mmcu=avr2 !mmcu=avr3 !mmcu=avr4 !mmcu=avr5 !mmcu=avr6;"
               "avr2 mmcu=avr2 !mmcu=avr3 !mmcu=avr4 !mmcu=avr5 !mmcu=avr6;"
               "avr3 !mmcu=avr2 mmcu=avr3 !mmcu=avr4 !mmcu=avr5 !mmcu=avr6;"
               "avr4 !mmcu=avr2 !mmcu=avr3 mmcu=avr4 !mmcu=avr5 !mmcu=avr6;"
               "avr5 !mmcu=avr2 !mmcu=avr3 !mmcu=avr4 mmcu=avr5 !mmcu=avr6;"
               "avr6 !mmcu=avr2 !mmcu=avr3 !mmcu=avr4 !mmcu=avr5 mmcu=avr6;",
               t.multilib_select);
  EXPECT_STREQ("", t.multilib_exclusions);
  EXPECT_STREQ("mmcu=avr2", t.multilib_defaults);

  // 65 matches entries; each family's first and last device, in table order.
  std::string matches = t.multilib_matches;
  EXPECT_EQ(65, std::count(matches.begin(), matches.end(), ';'));
  const char* in_order[] = {
      "mmcu=atmega103 mmcu=avr3;",  "mmcu=at76c711 mmcu=avr3;",   "mmcu=atmega48 mmcu=avr4;",
      "mmcu=at90pwm3 mmcu=avr4;",   "mmcu=atmega16 mmcu=avr5;",   "mmcu=at94k mmcu=avr5;",
      "mmcu=atmega2560 mmcu=avr6;", "mmcu=atmega2561 mmcu=avr6;", "mmcu=avr2 mmcu=avr2;",
      "mmcu=avr6 mmcu=avr6;",
  };
  EXPECT_EQ(0u, matches.find(in_order[0]));
  size_t last = 0;
  for (const char* entry : in_order) {
    size_t at = matches.find(entry);
    // Stops here, because npos is the largest size_t and would pass the order check below.
    ASSERT_NE(std::string::npos, at) << entry;
    EXPECT_LE(last, at) << entry;
    last = at;
  }
  EXPECT_EQ(matches.size(), last + strlen("mmcu=avr6 mmcu=avr6;"));
}

// mmcu=atmega8 is matched to mmcu=avr4, which the avr4 entry asks for. With atmega8 and atmega128
// both mmcu=avr4 and mmcu=avr5 are in effect, each variant entry rules the other out, and both
// directories stay null.
TEST(MultilibChoice, DeviceSwitchesSelectTheirArchitectureDirectory) {
  struct row {
    strings switches;
    const char* dir;  // also the OS directory
  };
  const row rows[] = {
      {{}, nullptr},
      {{"mmcu=atmega8"}, "avr4"},
      {{"mmcu=atmega128"}, "avr5"},
      {{"mmcu=atmega2561"}, "avr6"},
      {{"mmcu=atmega103"}, "avr3"},
      {{"mmcu=at90usb1287"}, "avr5"},
      {{"mmcu=avr3"}, "avr3"},
      {{"mmcu=avr6"}, "avr6"},
      {{"mmcu=at90s2313"}, nullptr},  // a family without a variant
      {{"mmcu=avr2"}, nullptr},       // the default lives in the top directory
      {{"mmcu=atmega8", "mmcu=atmega128"}, nullptr},
      {{"Os", "mmcu=atmega8", "o"}, "avr4"},
      {{"mmcu=atmega8x"}, nullptr},  // whole switches only
      {{"mmcu=atmega"}, nullptr},
  };
  for (const row& r : rows) {
    variant_driver d(r.switches);
    choose_multilib_dir(d.ctx);
    std::string what = r.switches.empty() ? "(none)" : r.switches[0];
    EXPECT_EQ(variant_driver::text(r.dir), d.dir()) << what;
    EXPECT_EQ(variant_driver::text(r.dir), d.os_dir()) << what;
  }
}

// The default joins only while its group has no alternative in effect; giving mmcu=avr2 outright
// yields one entry, not two.
TEST(MultilibChoice, DefaultIsInEffectOnlyWhileNoAlternativeIs) {
  struct row {
    strings switches;
    strings mswitches;
  };
  const row rows[] = {
      {{}, {"mmcu=avr2"}},
      {{"mmcu=atmega8"}, {"mmcu=avr4"}},
      {{"mmcu=avr2"}, {"mmcu=avr2"}},
      {{"mmcu=atmega8", "mmcu=atmega128"}, {"mmcu=avr4", "mmcu=avr5"}},
  };
  for (const row& r : rows) {
    variant_driver d(r.switches);
    choose_multilib_dir(d.ctx);
    EXPECT_EQ(r.mswitches, d.mswitches()) << (r.switches.empty() ? "(none)" : r.switches[0]);
  }
}

// A suppressed switch is ignored, but a cancelled one counts. Were atmega8 counted too, avr4 and
// avr5 would rule each other out and the directory would be null.
TEST(MultilibChoice, SuppressedSwitchesDoNotCount) {
  variant_driver d;
  d.add_switch("mmcu=atmega8", SWITCH_SUPPRESSED);
  d.add_switch("mmcu=atmega128", SWITCH_CANCELLED);
  choose_multilib_dir(d.ctx);
  EXPECT_EQ("avr5", d.dir());
}

TEST(MultilibChoice, SwitchesInEffectAreFixedByTheFirstQuestion) {
  variant_driver d({"mmcu=atmega8"});
  choose_multilib_dir(d.ctx);
  // Too late to count: the choice above already built the list, so avr5 stays out of effect.
  d.add_switch("mmcu=atmega128");
  EXPECT_EQ(1, used_arg(d.ctx, "mmcu=avr4", 9));
  EXPECT_EQ(0, used_arg(d.ctx, "mmcu=avr5", 9));
  // Only the first len characters are compared, and all of them.
  EXPECT_EQ(1, used_arg(d.ctx, "mmcu=avr4 trailing", 9));
  EXPECT_EQ(0, used_arg(d.ctx, "mmcu=avr", 8));
  EXPECT_EQ(1, default_arg(d.ctx, "mmcu=avr2", 9));
  EXPECT_EQ(0, default_arg(d.ctx, "mmcu=avr", 8));
}

// Blanks separate groups, '/' the alternatives inside one. With no switches given, the list can
// hold only defaults that some group names; in the last row two groups name mmcu=avr2, yet it is
// added once, and x is left out.
TEST(MultilibChoice, DefaultOutsideEveryOptionGroupIsNotAdded) {
  struct row {
    const char* options;
    const char* defaults;
    strings mswitches;
  };
  const row rows[] = {
      {"mmcu=avr3/mmcu=avr4", "mmcu=avr2", {}},
      {"", "mmcu=avr2", {}},
      {"a/b mmcu=avr2", "mmcu=avr2", {"mmcu=avr2"}},
      {"  a/b   c/mmcu=avr2  ", "mmcu=avr2", {"mmcu=avr2"}},
      {"mmcu=avr2x/y", "mmcu=avr2", {}},  // whole alternatives only
      {"a/mmcu=avr2 mmcu=avr2/b", " \tmmcu=avr2\t x ", {"mmcu=avr2"}},
  };
  for (const row& r : rows) {
    variant_driver d;
    d.ctx.spec_table.multilib_options = r.options;
    d.ctx.spec_table.multilib_defaults = r.defaults;
    choose_multilib_dir(d.ctx);
    EXPECT_EQ(r.mswitches, d.mswitches()) << "options '" << r.options << "'";
  }
}

TEST(MultilibChoice, DefaultsAreSplitAtBlanksAndTabs) {
  variant_driver d;
  // Runs of separators give no empty defaults. foo is kept although no option group names it.
  d.ctx.spec_table.multilib_defaults = " \tmmcu=avr2\t\tfoo  ";
  choose_multilib_dir(d.ctx);
  ASSERT_EQ(2, d.ctx.multilib.n_mdswitches);
  EXPECT_STREQ("mmcu=avr2", d.ctx.multilib.mdswitches[0].str);
  EXPECT_STREQ("foo", d.ctx.multilib.mdswitches[1].str);
  EXPECT_EQ(3, d.ctx.multilib.mdswitches[1].len);
}

// An entry holds when all its conditions do, and one such entry leaves both directories null. With
// atmega8, "mmcu=avr4 mmcu=avr5;" fails on its second condition, so avr4 is still chosen.
TEST(MultilibChoice, ExclusionThatHoldsChoosesNoVariant) {
  struct row {
    const char* exclusions;
    strings switches;
    const char* dir;
  };
  const row rows[] = {
      {"mmcu=avr4;", {"mmcu=atmega8"}, nullptr},
      {"mmcu=avr4;", {"mmcu=atmega128"}, "avr5"},
      {"\nmmcu=avr5;\nmmcu=avr4;", {"mmcu=atmega8"}, nullptr},
      {"mmcu=avr4 !mmcu=avr5;", {"mmcu=atmega8"}, nullptr},
      {"mmcu=avr4 mmcu=avr5;", {"mmcu=atmega8"}, "avr4"},
      {";", {"mmcu=atmega8"}, nullptr},  // an empty entry always holds
  };
  for (const row& r : rows) {
    variant_driver d(r.switches);
    d.ctx.spec_table.multilib_exclusions = r.exclusions;
    choose_multilib_dir(d.ctx);
    EXPECT_EQ(variant_driver::text(r.dir), d.dir()) << r.exclusions;
    EXPECT_EQ(variant_driver::text(r.dir), d.os_dir()) << r.exclusions;
  }
}

// The two answers can come from different entries: in the row giving null and "os", the plain "."
// entry settles the directory as null and the search goes on for an OS part. A directory found
// without an OS part serves as both, and an OS part of "." beside a null directory becomes null.
TEST(MultilibChoice, OsDirectoryComesFromTheFirstEntryThatHoldsWithoutDefaults) {
  struct row {
    const char* select;
    strings switches;
    const char* dir;
    const char* os_dir;
  };
  const row rows[] = {
      {". !mmcu=avr5;avr5:os5 mmcu=avr5;", {"mmcu=atmega128"}, "avr5", "os5"},
      {"avr5:os5 mmcu=avr5;\navr5b:osb mmcu=avr5;", {"mmcu=atmega128"}, "avr5", "os5"},
      {"top:os mmcu=avr2;", {}, "top", "os"},
      // Held only thanks to the default: the directory, but not its OS part.
      {"top:os !mmcu=avr2;", {}, "top", "top"},
      {".:. !mmcu=avr5;", {}, ".", "."},
      {". !mmcu=avr5;.:os !mmcu=avr5;", {}, "(null)", "os"},
      {". !mmcu=avr5;.:. !mmcu=avr5;", {}, "(null)", "(null)"},
  };
  for (const row& r : rows) {
    variant_driver d(r.switches);
    d.ctx.spec_table.multilib_select = r.select;
    choose_multilib_dir(d.ctx);
    EXPECT_EQ(r.dir, d.dir()) << r.select;
    EXPECT_EQ(r.os_dir, d.os_dir()) << r.select;
  }
}

// An entry counts only once its ';' is reached: mmcu=x is not turned into mmcu=avr4, and no error
// is raised either.
TEST(MultilibChoice, UnendedLastMatchesEntryNeverMatches) {
  variant_driver d({"mmcu=x"});
  d.ctx.spec_table.multilib_matches = "mmcu=y mmcu=avr5;mmcu=x mmcu=avr4";
  choose_multilib_dir(d.ctx);
  EXPECT_EQ("(null)", d.dir());
  variant_driver e({"mmcu=y"});
  e.ctx.spec_table.multilib_matches = "mmcu=y mmcu=avr5;mmcu=x mmcu=avr4";
  choose_multilib_dir(e.ctx);
  EXPECT_EQ("avr5", e.dir());
}

// Switches an entry asks for are printed behind '@', those with '!' are not. The avr2 entry asks
// for the default and is left out.
TEST(MultilibTable, BuiltInTableListsEveryVariantButTheDefaultOne) {
  variant_driver d;
  choose_multilib_dir(d.ctx);
  EXPECT_EQ(".;\navr3;@mmcu=avr3\navr4;@mmcu=avr4\navr5;@mmcu=avr5\navr6;@mmcu=avr6\n",
            d.printed());
}

// Exclusions are tested here against each entry's own conditions, not the command line:
// "!mmcu=avr4 !mmcu=avr5;" removes ".", avr3 and avr6, which carry both. In the third row the
// second a repeats a directory and is dropped. The doubled blank in "d  x;" counts as an empty
// word, hence "@@x".
TEST(MultilibTable, ExclusionsDuplicatesAndExtras) {
  struct row {
    const char* select;
    const char* exclusions;
    const char* extra;
    const char* printed;
  };
  const row rows[] = {
      {nullptr, "mmcu=avr4;", "", ".;\navr3;@mmcu=avr3\navr5;@mmcu=avr5\navr6;@mmcu=avr6\n"},
      {nullptr, "!mmcu=avr4 !mmcu=avr5;", "", "avr4;@mmcu=avr4\navr5;@mmcu=avr5\n"},
      {"a x;a y;b:osb !y z;", "", " e1  e2", "a;@x@e1@e2\nb;@z@e1@e2\n"},
      {".:os x;c x;\n\nc y;c:o y;d  x;", "", "", "c;@x\nc;@y\nd;@@x\n"},
      {"a x;a y;", "x;", "", "a;@y\n"},  // a skipped entry is no duplicate
      {"a x;b y;", ";", "", ""},
  };
  for (const row& r : rows) {
    variant_driver d;
    if (r.select)
      d.ctx.spec_table.multilib_select = r.select;
    d.ctx.spec_table.multilib_exclusions = r.exclusions;
    d.ctx.spec_table.multilib_extra = r.extra;
    choose_multilib_dir(d.ctx);
    EXPECT_EQ(r.printed, d.printed()) << (r.select ? r.select : "") << " / " << r.exclusions;
  }
}

TEST(MultilibTable, NullExtraPrintsNothingMore) {
  variant_driver d;
  d.ctx.spec_table.multilib_select = "a x;";
  d.ctx.spec_table.multilib_extra = nullptr;
  choose_multilib_dir(d.ctx);
  EXPECT_EQ("a;@x\n", d.printed());
}

TEST(MultilibDeathTest, InvalidTextsAreFatal) {
  struct row {
    const char* field;
    const char* text;
    bool print;  // through -print-multi-lib rather than the choice
    const char* message;
  };
  const row rows[] = {
      {"matches", "mmcu=foo", false, "multilib spec 'mmcu=foo' is invalid"},
      {"matches", "a b c;", false, "multilib spec 'a b c;' is invalid"},
      {"select", "avr4", false, "multilib select 'avr4' is invalid"},
      {"select", "avr4 mmcu=avr4", false, "multilib select 'avr4 mmcu=avr4' is invalid"},
      {"select", "a x;b", true, "multilib select 'a x;b' is invalid"},
      {"exclusions", "mmcu=avr4", false, "multilib exclusions 'mmcu=avr4' is invalid"},
      {"exclusions", "x;mmcu=avr4", true, "multilib exclusion 'x;mmcu=avr4' is invalid"},
  };
  for (const row& r : rows) {
    auto run = [&r] {
      variant_driver d({"mmcu=atmega8"});
      spec_table_state& t = d.ctx.spec_table;
      // A reference to the table's own pointer, so each branch below can put the bad text in at
      // its own moment.
      const char*& field = strcmp(r.field, "matches") == 0  ? t.multilib_matches
                           : strcmp(r.field, "select") == 0 ? t.multilib_select
                                                            : t.multilib_exclusions;
      if (r.print) {
        // The choice runs on good texts first, so that only the printing meets the bad one.
        choose_multilib_dir(d.ctx);
        field = r.text;
        d.printed();
      } else {
        field = r.text;
        choose_multilib_dir(d.ctx);
      }
    };
    // The lambda runs in a child process that has to exit with status 1 after exactly one message
    // line. The message is part of a regular expression, so special characters in a new row need
    // escaping.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), std::string("^[^\n]*: ") + r.message + "\n$")
        << r.text;
  }
}

}  // namespace
}  // namespace tern
