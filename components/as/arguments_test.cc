/*
 * Checks parse_as_arguments with a table of option lists, looking at whether a listing, debug
 * information, a warning or an error comes out, and then reads the listing's kinds and file from
 * one option.
 */
#include "components/as/arguments.h"

#include <gtest/gtest.h>

namespace tern::as {
namespace {

// The assembler options of common AVR makefiles, and what becomes of them.
TEST(AsArguments, MakefileOptions) {
  // The flags stand in the order listing, debug, warning, error: false, true, true, false is debug
  // information with a warning and no error.
  struct {
    std::vector<std::string> args;
    bool listing, debug, warning, error;
  } cases[] = {
      {{"-adhlns=x.lst"}, true, false, false, false},
      {{"-gstabs"}, false, true, true, false},
      {{"-gstabs+"}, false, true, true, false},
      {{"--gstabs"}, false, true, true, false},
      {{"--listing-cont-lines=100"}, false, false, false, false},
      {{"--listing-lhs-width=2", "--listing-lhs-width2=4", "--listing-rhs-width=80"},
       false,
       false,
       false,
       false},
      {{"--listing-cont-lines="}, false, false, false, true},
      {{"--listing-cont-lines=many"}, false, false, false, true},
      {{"-adhlns=x.lst", "-gstabs", "--listing-cont-lines=100"}, true, true, true, false},
      {{"-gsomething"}, false, false, false, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // The source comes last, so an option that wrongly took the next argument as its value would
    // leave inputs empty and fail below.
    args.push_back("x.s");
    as_request r = parse_as_arguments(args);
    std::string what = c.args.front();
    EXPECT_EQ(r.listing, c.listing) << what;
    EXPECT_EQ(r.debug, c.debug) << what;
    EXPECT_EQ(!r.warnings.empty(), c.warning) << what;
    EXPECT_EQ(!r.errors.empty(), c.error) << what;
    EXPECT_EQ(r.inputs, std::vector<std::string>{"x.s"}) << what;
  }
  as_request r = parse_as_arguments({"-adhlns=obj/x.lst", "x.s"});
  EXPECT_EQ(r.listing_file, "obj/x.lst");
  EXPECT_EQ(r.listing_kinds, "dhlns");
}

}  // namespace
}  // namespace tern::as
