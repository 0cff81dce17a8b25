/*
 * Runs the search on a hand-written dump, so the tests need no compiler. The wanted variable comes
 * last, after a labelled local and an unlabelled global that must both be passed over; the second
 * test cuts the same text short to remove it.
 */
#include "components/front1/register_variables.h"

#include <gtest/gtest.h>

namespace tern::front1 {
namespace {

// A dump of "register unsigned char c asm("r2");" at file scope beside a local register
// variable and an ordinary global.
const char* const dump = "TranslationUnitDecl 0x1 <<invalid sloc>> <invalid sloc>\n"
                         "|-VarDecl 0x2 <x.c:1:1, col:5> col:5 plain 'int'\n"
                         "|-FunctionDecl 0x3 <line:2:1, col:40> col:5 f 'int (void)'\n"
                         "| `-CompoundStmt 0x4 <col:13, col:40>\n"
                         "|   `-DeclStmt 0x5 <col:14, col:38>\n"
                         "|     `-VarDecl 0x6 <col:14, col:37> col:27 local 'int' register\n"
                         "|       `-AsmLabelAttr 0x7 <col:31> \"r24\" IsLiteralLabel\n"
                         "|-VarDecl 0x8 <line:4:1, col:14> col:14 unlabelled 'int' register\n"
                         "`-VarDecl 0x9 <line:5:1, col:24> col:24 used c 'unsigned char' register\n"
                         "  `-AsmLabelAttr 0xa <col:35> \"r2\" IsLiteralLabel\n";

TEST(RegisterVariables, FindsTheFileScopeOne) {
  auto found = find_global_register_variable(dump);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "c");
  EXPECT_EQ(found->reg, "r2");
  // The file name appears only in the first declaration's location and the line number in the last
  // one's, so the tracker has to carry the file along.
  EXPECT_EQ(found->location, "x.c:5");
  std::string message = global_register_message(*found);
  EXPECT_NE(message.find("'c'"), std::string::npos);
  EXPECT_NE(message.find("r2"), std::string::npos);
}

TEST(RegisterVariables, LocalOnesAreNoConcern) {
  // A C string with a count keeps that many leading characters: the text ends just before the
  // unlabelled variable, with the local one in "r24" still in it.
  std::string local_only(dump, std::string(dump).find("|-VarDecl 0x8"));
  EXPECT_FALSE(find_global_register_variable(local_only));
}

}  // namespace
}  // namespace tern::front1
