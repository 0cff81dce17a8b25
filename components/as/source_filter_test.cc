/*
 * Checks the text rewriting done before assembly by comparing exact strings, with one test each
 * for the listing and the argument parser. The filter tests call filter_line for single lines and
 * prepare_source for whole texts, where a prologue comes before the filtered source. No file or
 * process is needed, because each input is a literal.
 */
#include "components/as/source_filter.h"

#include <gtest/gtest.h>

#include "components/as/arguments.h"
#include "components/as/listing.h"

namespace tern::as {
namespace {

// A dropped directive leaves behind what stood before it, so "f:\t.endfunc" still defines f. The
// "xlo8" case must come back unchanged, because the operator is only matched as a whole word.
TEST(SourceFilter, Rewrites) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\t.func f", "\t"},
      {"f:\t.endfunc", "f:\t"},
      {"\t.stabs \"x\",100,0,0,f", "\t"},
      {"\tldi r30, lo8(pm(f))", "\tldi r30, pm_lo8(f)"},
      {"\tldi r31, hi8(pm( f+2 ))", "\tldi r31, pm_hi8( f+2 )"},
      {"\tldi r24, lo8(x)", "\tldi r24, lo8(x)"},
      {"\tldi r24, xlo8(pm(f))", "\tldi r24, xlo8(pm(f))"},
      {"\t.nolist", "\t"},
      {"  .list", "  "},
      {"\tandi r20, ~0x80", "\tandi r20, ~0x80"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filter_line(c.in), c.out) << c.in;
}

TEST(SourceFilter, KeepsLineNumbersAndNamesTheSource) {
  std::string out = prepare_source("\t.func f\nf:\tret\n", "x.s", false);
  size_t marker = out.find("# 1 \"x.s\"\n");
  ASSERT_NE(marker, std::string::npos);
  EXPECT_EQ(out.substr(marker + 10), "\t\nf:\tret\n");
  EXPECT_NE(out.find("__zero_reg__ = 1"), std::string::npos);
  EXPECT_NE(out.find(".file \"x.s\""), std::string::npos);
  EXPECT_NE(prepare_source("", "t.s", true).find("__zero_reg__ = 17"), std::string::npos);
}

TEST(SourceFilter, PreprocessedSourceIsNamedAfterItsOrigin) {
  EXPECT_EQ(source_file_name("# 1 \"dir/c.S\"\n# 1 \"<built-in>\" 1\n", "/tmp/cc.s"), "dir/c.S");
  EXPECT_EQ(source_file_name("\tnop\n", "-"), "-");
  // The line marker still holds /tmp/cc.s, so the search includes the directive's name to show
  // that no second .file was added.
  EXPECT_EQ(prepare_source("\t.file \"a.c\"\n", "/tmp/cc.s", false).find(".file \"/tmp"),
            std::string::npos);
}

TEST(Listing, LeavesOutWhatNolistCovers) {
  std::string source = "\tnop\n\t.nolist\n\tsleep\n\t.nolist\n\t.list\n\twdr\n\t.list\n\tret\n";
  std::string disassembly = "; x.s:1\n       0: 00 00 \tnop\n; x.s:8\n       2: 08 95 \tret\n";
  EXPECT_EQ(make_listing(source, "x.s", disassembly, "", "l"), "AVR assembler listing of x.s\n\n"
                                                               "     1 0000 00 00       \t\tnop\n"
                                                               "     8 0002 08 95       \t\tret\n");
}

TEST(AsArguments, SpecOptionsAndListing) {
  as_request r = parse_as_arguments(
      {"--traditional-format", "-mmcu=atmega8", "-adhlns=b.lst", "-o", "b.o", "b.s"});
  EXPECT_TRUE(r.errors.empty());
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_EQ(r.device, "atmega8");
  EXPECT_EQ(r.output, "b.o");
  EXPECT_EQ(r.inputs, std::vector<std::string>{"b.s"});
  EXPECT_TRUE(r.listing);
  EXPECT_EQ(r.listing_kinds, "dhlns");
  EXPECT_EQ(r.listing_file, "b.lst");

  // Problems are gathered in the request instead of ending the parse, so the final "-" is still
  // taken as an input.
  as_request d = parse_as_arguments({"-mno-link-relax", "-mall-opcodes", "-q", "-"});
  EXPECT_EQ(d.warnings.size(), 2u);
  EXPECT_EQ(d.errors.size(), 1u);
  EXPECT_EQ(d.inputs, std::vector<std::string>{"-"});
}

}  // namespace
}  // namespace tern::as
