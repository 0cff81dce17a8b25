#include "components/as/listing.h"

#include <gtest/gtest.h>

namespace tern::as {
namespace {

// The text assembled for a listing keeps its lines and its first line marker, and loses the
// line information the input carried.
TEST(ListingSource, BlanksLineInformation) {
  std::string prepared = "\t.file \"x.c\"\n"
                         "# 1 \"/tmp/x.s\"\n"
                         "# 1 \"x.S\"\n"
                         "\t.file\t1 \"/src\" \"x.c\"\n"
                         "\t.loc\t1 3 0\n"
                         "\tldi r24, 1\n"
                         "#line 7\n"
                         "\t.section\t.debug_info,\"\",@progbits\n"
                         "\t.byte 1\n"
                         "\t.text\n"
                         "# not a marker\n"
                         "\t.locals\n"
                         "\tret\n";
  EXPECT_EQ(listing_source(prepared), "\t.file \"x.c\"\n"
                                      "# 1 \"/tmp/x.s\"\n"
                                      "\n\n\n"
                                      "\tldi r24, 1\n"
                                      "\n\n\n"
                                      "\t.text\n"
                                      "# not a marker\n"
                                      "\t.locals\n"
                                      "\tret\n");
}

}  // namespace
}  // namespace tern::as
