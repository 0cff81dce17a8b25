/*
 * Compares the whole rewritten text with the expected one, so the lines that must stay as they are
 * get checked too.
 */
#include "components/front1/output_fixes.h"

#include <gtest/gtest.h>

namespace tern::front1 {
namespace {

TEST(RelativeBlockJumps, OnlyJumpsToBlockLabelsChange) {
  bool changed = false;
  std::string out = use_relative_block_jumps(
      "\tbreq\t.LBB2_3\n\tjmp\t.LBB2_21\n\tjmp\tfar_away\n; jmp .LBB1\n\tcall\tf\n", changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(out, "\tbreq\t.LBB2_3\n\trjmp\t.LBB2_21\n\tjmp\tfar_away\n; jmp .LBB1\n\tcall\tf\n");
  // The flag is still true from the first call, so the function itself has to clear it.
  use_relative_block_jumps("\tnop\n", changed);
  EXPECT_FALSE(changed);
}

}  // namespace
}  // namespace tern::front1
