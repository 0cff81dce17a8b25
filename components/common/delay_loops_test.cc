#include "components/common/delay_loops.h"

#include <gtest/gtest.h>

namespace tern::components {

namespace {

// Every wait has exactly its cycles, at the edges of each loop width and beyond them, up to
// the largest count the built-in takes.
TEST(DelayLoops, ExactCyclesAtEveryWidth) {
  std::vector<uint32_t> counts;
  for (uint32_t n = 0; n < 2000; ++n)
    counts.push_back(n);
  for (uint64_t edge : {uint64_t(262145), uint64_t(5) * (1 << 24) + 2, uint64_t(0xffffffff)})
    for (int d = -8; d <= 8; ++d)
      if (edge + d <= 0xffffffff)
        counts.push_back(static_cast<uint32_t>(edge + d));
  for (uint32_t n : counts) {
    delay_plan plan = plan_delay(n);
    ASSERT_EQ(plan_cycles(plan), n) << n;
    ASSERT_LE(plan.iterations, uint64_t(1) << (8 * plan.counter_bytes)) << n;
    ASSERT_LE(plan.jumps + plan.nops, plan.counter_bytes ? 3u : 4u) << n;
  }
}

// The loop is as narrow as the count allows, so that it takes the fewest instructions.
TEST(DelayLoops, NarrowestLoop) {
  struct {
    uint32_t cycles;
    unsigned bytes;
    unsigned words_sbiw, words_tiny;
  } cases[] = {
      {0, 0, 0, 0},        {1, 0, 1, 1},        {8, 0, 4, 4},          {9, 1, 3, 3},
      {770, 1, 4, 4},      {771, 2, 5, 6},      {262148, 2, 6, 7},     {262149, 3, 8, 8},
      {83886086, 3, 9, 9}, {83886087, 4, 9, 9}, {0xffffffff, 4, 9, 9},
  };
  for (const auto& c : cases) {
    delay_plan plan = plan_delay(c.cycles);
    EXPECT_EQ(plan.counter_bytes, c.bytes) << c.cycles;
    EXPECT_EQ(plan_words(plan, true), c.words_sbiw) << c.cycles;
    EXPECT_EQ(plan_words(plan, false), c.words_tiny) << c.cycles;
  }
}

// The text: the counter's bytes low first, a full count as 0, the pair form with SBIW only.
TEST(DelayLoops, AssemblyText) {
  EXPECT_EQ(delay_assembly(plan_delay(0), true), "");
  EXPECT_EQ(delay_assembly(plan_delay(5), true), "rjmp .+0\n\trjmp .+0\n\tnop");
  EXPECT_EQ(delay_assembly(plan_delay(768), true), "ldi $0, 0\n\t1:\n\tdec $0\n\tbrne 1b");
  EXPECT_EQ(delay_assembly(plan_delay(4 * 0x1234 + 1), true),
            "ldi ${0:A}, 52\n\tldi ${0:B}, 18\n\t1:\n\tsbiw $0, 1\n\tbrne 1b");
  EXPECT_EQ(delay_assembly(plan_delay(4 * 0x1234 + 1), false),
            "ldi $0, 52\n\tldi $1, 18\n\t1:\n\tsubi $0, 1\n\tsbci $1, 0\n\tbrne 1b");
}

}  // namespace

}  // namespace tern::components
