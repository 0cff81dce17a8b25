/*
 * Checks that response file text survives a round trip through the driver's own reader, and that
 * the size count matches a sum done by hand.
 */
#include "exec/linker_response_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/response_files.h"

namespace tern {
namespace {

// What the driver writes for the linker reads back as the same words.
TEST(LinkerResponseFile, TextReadsBackAsTheWords) {
  std::vector<std::vector<const char*>> cases = {
      {"-o", "x.elf", "a.o"},
      {"my file.o", "it's", "back\\slash", "\"double\"", "", "tab\there", "new\nline"},
      {"-Wl-like,'a b'", "\\", "'", "\xff\xfe", "@inner.rsp"},
  };
  // Taken by value, because a null is appended for the call after expected has been copied.
  for (std::vector<const char*> words : cases) {
    std::vector<std::string> expected(words.begin(), words.end());
    words.push_back(nullptr);
    std::string text = response_file_text(words.data());
    SCOPED_TRACE(text);
    EXPECT_EQ(expected, split_response_file(text));
  }
}

TEST(LinkerResponseFile, ArgumentSpaceCountsStringsNullsAndPointers) {
  const char* argv[] = {"ld", "-o", "x.elf", nullptr};
  const char* envp[] = {"A=1", nullptr};
  size_t pointer = sizeof(char*);
  // The strings take 3, 3, 6 and 4 bytes with their nulls; four words and two terminating nulls
  // make six pointers.
  EXPECT_EQ(3 + 3 + 6 + 4 + 6 * pointer, argument_space(argv, envp));
  const char* none[] = {nullptr};
  EXPECT_EQ(2 * pointer, argument_space(none, none));
}

}  // namespace
}  // namespace tern
