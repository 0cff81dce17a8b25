/*
 * Checks how split_response_file cuts a text into words: first a table of blanks, quotes,
 * backslashes and unfinished endings, then NUL bytes and a very long word.
 */
#include "options/response_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tern {
namespace {

using words = std::vector<std::string>;

TEST(SplitResponseFile, BlanksQuotesAndBackslashes) {
  // Quotes open a word even with nothing between them, so '' gives an empty word, while blanks
  // alone give none. A lone backslash at the end also gives one empty word.
  struct row {
    std::string text;
    words expected;
  } rows[] = {
      {"", {}},
      {" \t\r\n\f\v", {}},
      {"-mmcu=atmega328p\n-o\nr.elf\nt.c\n", {"-mmcu=atmega328p", "-o", "r.elf", "t.c"}},
      {"  a   b\tc\r\nd", {"a", "b", "c", "d"}},
      {"'a b' \"c d\"", {"a b", "c d"}},
      {"x'a b'y\"c\"z", {"xa bycz"}},
      {"'' \"\" a", {"", "", "a"}},
      {"'\"' \"'\"", {"\"", "'"}},
      {"a\\ b c\\\\d \\'e\\\"", {"a b", "c\\d", "'e\""}},
      // A backslash takes the next character inside quotes too, a newline as well.
      {"'it\\'s' \"a\\\"b\" 'c\\\\d'", {"it's", "a\"b", "c\\d"}},
      {"a\\\nb", {"a\nb"}},
      {"'a\nb'", {"a\nb"}},
      // Unfinished at the end of the text.
      {"'a b", {"a b"}},
      {"a\\", {"a"}},
      {"\\", {""}},
      {"-DX=\"1 2\" @inner.rsp", {"-DX=1 2", "@inner.rsp"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(r.expected, split_response_file(r.text));
  }
}

TEST(SplitResponseFile, NulBytesAndLongWordsAreKept) {
  // The length 5 is passed because construction from the bare literal would stop at the NUL after
  // "a".
  std::string text("a\0b c", 5);
  EXPECT_EQ((words{std::string("a\0b", 3), "c"}), split_response_file(text));
  std::string long_word(300000, 'w');
  EXPECT_EQ((words{long_word, "x"}), split_response_file(long_word + "\n x"));
}

}  // namespace
}  // namespace tern
