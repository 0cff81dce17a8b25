/*
 * Checks the order strverscmp gives to pairs, to equal texts and to a sorted list of digit runs.
 */
#include "support/strverscmp.h"

#include <gtest/gtest.h>

#include <vector>

namespace tern {
namespace {

// Results can be byte differences, such as -49 for an empty text against "1", so only their signs
// are compared.
int sign(int v) { return (v > 0) - (v < 0); }

struct ordered_pair {
  const char* lower;
  const char* higher;
};

TEST(Strverscmp, OrdersPairsBothWays) {
  // In 4.9 and 4.10 the last runs differ at 9 and 1, but the longer run wins, so 4.10 is higher.
  const ordered_pair cases[] = {
      {"4.9", "4.10"},
      {"4.10", "4.10.1"},
      {"0.5", "0.10"},
      {"1.0", "1.0.0"},
      {"4.1", "4.1.2"},
      {"4.0", "4.1"},
      {"9", "10"},
      {"a9", "a10"},
      {"a09", "a1"},
      {"a01", "a1"},
      {"1.00", "1.0"},
      {"abc", "abd"},
      {"", "a"},
      {"x", "x1"},
      {"a", "\xff"},
      {"item2b", "item10a"},
      {"v1.2.9", "v1.2.10"},
      {"0.9", "1"},
      {"a", "b1"},
      {"1a", "1b"},
  };
  for (const auto& c : cases) {
    EXPECT_LT(strverscmp(c.lower, c.higher), 0) << c.lower << " < " << c.higher;
    EXPECT_GT(strverscmp(c.higher, c.lower), 0) << c.higher << " > " << c.lower;
  }
}

TEST(Strverscmp, EqualTextsCompareEqual) {
  const char* text = "4.1.2";
  EXPECT_EQ(0, strverscmp(text, text));
  for (const char* t : {"", "4.1.2", "a09", "000", "x10y"}) {
    // The copy has another address, so the texts are scanned instead of returning at once for
    // equal pointers.
    std::string copy(t);
    EXPECT_EQ(0, strverscmp(t, copy.c_str())) << t;
  }
}

// Runs with leading zeros sort as fractions, below plain integers, and the
// more zeros the lower.
TEST(Strverscmp, SortsLeadingZeroRunsAsFractions) {
  const std::vector<const char*> sorted = {"000", "00", "01", "010", "09", "0", "1", "9", "10"};
  // Each entry meets every other in both orders, and itself, so the index difference gives the
  // expected sign.
  for (size_t i = 0; i < sorted.size(); i++)
    for (size_t j = 0; j < sorted.size(); j++)
      EXPECT_EQ(sign(static_cast<int>(i) - static_cast<int>(j)),
                sign(strverscmp(sorted[i], sorted[j])))
          << sorted[i] << " vs " << sorted[j];
}

}  // namespace
}  // namespace tern
