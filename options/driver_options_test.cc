#include "options/driver_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tern {
namespace {

// Every row is the one its own arguments find: no row before it takes them away.
TEST(DriverOptions, EveryRowIsReachable) {
  for (const driver_option& row : driver_options) {
    std::string arg = row.name;
    if (row.form != FORM_EXACT && row.form != FORM_SEPARATE)
      arg += "x";
    EXPECT_EQ(&row, find_driver_option(arg.c_str())) << arg;
  }
}

// Exact and separate rows take the whole argument; the others take it as a prefix.
TEST(DriverOptions, ArgumentsFindTheirRows) {
  struct row {
    const char* arg;
    const char* name;  // null: no row
    option_form form;
  } rows[] = {
      {"-l", "-l", FORM_SEPARATE},
      {"-lm", "-l", FORM_JOINED},
      {"-specs", "-specs", FORM_SEPARATE},
      {"-specs=a", "-specs=", FORM_JOINED},
      {"-specsx", nullptr, FORM_EXACT},
      {"-print-file-name", nullptr, FORM_EXACT},
      {"-print-file-name=", "-print-file-name=", FORM_JOINED},
      {"-pipex", nullptr, FORM_EXACT},
      {"-v", "-v", FORM_EXACT},
      {"-vx", nullptr, FORM_EXACT},
      {"-Sx", nullptr, FORM_EXACT},
      {"-B", "-B", FORM_JOINED_OR_SEPARATE},
      {"-ox.o", "-o", FORM_SWITCH_VALUE},
      {"-xc", "-x", FORM_SWITCH_VALUE},
      {"+e1", "+e", FORM_JOINED},
      {"-V", nullptr, FORM_EXACT},
      {"a.c", nullptr, FORM_EXACT},
      {"-", nullptr, FORM_EXACT},
  };
  for (const row& r : rows) {
    const driver_option* found = find_driver_option(r.arg);
    if (r.name == nullptr) {
      EXPECT_EQ(nullptr, found) << r.arg;
      continue;
    }
    ASSERT_NE(nullptr, found) << r.arg;
    EXPECT_STREQ(r.name, found->name) << r.arg;
    EXPECT_EQ(r.form, found->form) << r.arg;
  }
}

// A row the second pass handles itself has an action for it; a row the first pass uses up
// entirely has nothing left for the second.
TEST(DriverOptions, ActionsMatchTheirUses) {
  for (const driver_option& row : driver_options) {
    EXPECT_EQ(row.second == SECOND_OWN_HANDLING, row.own_handling != nullptr) << row.name;
    if (row.second == SECOND_SKIPS)
      EXPECT_NE(nullptr, row.first) << row.name;
  }
}

}  // namespace
}  // namespace tern
