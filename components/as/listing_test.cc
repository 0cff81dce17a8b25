#include "components/as/listing.h"

#include <gtest/gtest.h>

#include <fstream>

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

// With "h", the C lines that ".loc" points at come before the assembly they produced: forward
// the lines not listed yet, backward the line alone, never the same line twice in a row; "d"
// leaves out the line directives themselves.
TEST(MakeListing, InterleavesCSourceLines) {
  std::string dir = testing::TempDir();
  std::ofstream(dir + "/listed.c") << "int a;\nint f(void) {\n  a = 1;\n  return a;\n}\n";
  std::string source = "\t.file\t1 \"" + dir + "\" \"listed.c\"\n" +
                       "\t.loc\t1 3 7\n"
                       "\tldi r24, 1\n"
                       "\t.loc\t1 3 9\n"
                       "\t.loc\t1 4 3\n"
                       "\tret\n"
                       "\t.loc\t1 2 0\n"
                       "\t.loc\t2 9 0\n";
  std::string listing = make_listing(source, "x.s", "", "", "dhl");
  EXPECT_EQ(listing, "AVR assembler listing of x.s\n\n"
                     "   1:listed.c **** int a;\n"
                     "   2:listed.c **** int f(void) {\n"
                     "   3:listed.c ****   a = 1;\n"
                     "     3              \t\tldi r24, 1\n"
                     "   4:listed.c ****   return a;\n"
                     "     6              \t\tret\n"
                     "   2:listed.c **** int f(void) {\n");
  // Without "h" the directives are listed as they are, and no C line.
  EXPECT_EQ(make_listing(source, "x.s", "", "", "l").find("****"), std::string::npos);
}

}  // namespace
}  // namespace tern::as
