/*
 * Checks lbasename on one table of paths under both hosts, comparing the text and the address of
 * each result.
 */
#include "support/strings.h"

#include <gtest/gtest.h>

#include "paths/path_test_support.h"

namespace tern {
namespace {

class Lbasename : public ::testing::TestWithParam<const host_values*> {};

TEST_P(Lbasename, KeepsTextAfterTheLastSeparatorOfTheHost) {
  const host_values& h = *GetParam();
  struct row {
    const char* path;
    const char* on_linux;
    const char* on_windows;
  };
  // In the row that mixes separators, Linux splits only at the slash and keeps sub\file.c, while
  // Windows goes on to the last backslash.
  const row rows[] = {
      {"/usr/lib/libc.a", "libc.a", "libc.a"},
      {"plain.c", "plain.c", "plain.c"},
      {"", "", ""},
      {"dir/", "", ""},
      {"c:\\dir/sub\\file.c", "sub\\file.c", "file.c"},
      {"a\\b", "a\\b", "b"},
      {"c:", "c:", ""},
      {"c:prog", "c:prog", "prog"},
      {"1:prog", "1:prog", "1:prog"},  // only a letter makes a drive
  };
  for (const row& r : rows) {
    // Only the Windows values have drive letters, so the flag picks the column.
    const char* expected = h.has_drive_letters ? r.on_windows : r.on_linux;
    const char* base = lbasename(r.path, h);
    EXPECT_STREQ(expected, base) << r.path;
    // The result points into the argument.
    EXPECT_EQ(r.path + strlen(r.path) - strlen(expected), base) << r.path;
  }
}

// Runs the whole table once for each host.
INSTANTIATE_TEST_SUITE_P(Hosts, Lbasename, ::testing::Values(&linux_host, &windows_host),
                         testing::host_name);

}  // namespace
}  // namespace tern
