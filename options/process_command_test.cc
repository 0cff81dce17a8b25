/*
 * Checks the arity functions, which tell how many following arguments an option consumes. One test
 * runs letter_option_arity over every byte value, the other runs word_option_arity and
 * switch_arity side by side over one table of switch texts.
 */
#include "options/process_command.h"

#include <gtest/gtest.h>

#include <string>

namespace tern {
namespace {

TEST(OptionArity, LetterOptions) {
  for (int c = 0; c < 256; c++) {
    bool takes_one =
        c != 0 && std::string("DUoeTuImxLAVBb").find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(takes_one ? 1 : 0, letter_option_arity(static_cast<char>(c))) << c;
  }
}

TEST(OptionArity, WordOptionsAndTheCombinedRule) {
  // The columns part where a letter stands alone: "o" is no word option, yet switch_arity gives 1.
  // "ox" carries its value attached, so both give 0, while "Tdata" takes an argument as a word.
  struct row {
    const char* p;
    int word;
    int arity;
  } rows[] = {
      {"o", 0, 1},
      {"ox", 0, 0},
      {"T", 0, 1},
      {"Tdata", 1, 1},
      {"Ttext", 1, 1},
      {"Tbss", 1, 1},
      {"Tdat", 0, 0},
      {"include", 1, 1},
      {"includefoo", 0, 0},
      {"-includefoo", 0, 0},
      {"imacros", 1, 1},
      {"aux-info", 1, 1},
      {"idirafter", 1, 1},
      {"iprefix", 1, 1},
      {"iwithprefix", 1, 1},
      {"iwithprefixbefore", 1, 1},
      {"iquote", 1, 1},
      {"isystem", 1, 1},
      {"isysroot", 1, 1},
      {"-param", 1, 1},
      {"param", 0, 0},
      {"specs", 1, 1},
      {"MF", 1, 1},
      {"MT", 1, 1},
      {"MQ", 1, 1},
      {"M", 0, 0},
      {"x", 0, 1},
      {"xc", 0, 0},
      {"", 0, 0},
      {"c", 0, 0},
      {"-", 0, 0},
  };
  for (const row& r : rows) {
    EXPECT_EQ(r.word, word_option_arity(r.p)) << r.p;
    EXPECT_EQ(r.arity, switch_arity(r.p)) << r.p;
  }
}

}  // namespace
}  // namespace tern
