/*
 * Checks the search for signed bit-fields on hand-written dumps, so no compiler has to run.
 */
#include "components/front1/bitfields.h"

#include <gtest/gtest.h>

namespace tern::front1 {
namespace {

TEST(SignedBitfields, FindsPlainSignedFieldsWithTheirPlace) {
  // The match needs all three parts: b is unsigned, e has no ConstantExpr on the next line, and a
  // passes because its last quoted type is int.
  const char* dump = "TranslationUnitDecl 0x1 <<invalid sloc>> <invalid sloc>\n"
                     "|-RecordDecl 0x2 <bf.c:1:1, col:40> col:8 struct s definition\n"
                     "| |-FieldDecl 0x3 <col:12, col:23> col:21 b 'unsigned int'\n"
                     "| | `-ConstantExpr 0x4 <col:23> 'int'\n"
                     "| |-FieldDecl 0x5 <line:3:3, col:9> col:7 e 'int'\n"
                     "| |-FieldDecl 0x6 <line:4:3, col:9> col:7 a 'myint':'int'\n"
                     "| | `-ConstantExpr 0x7 <col:9> 'int'\n";
  auto found = find_signed_bitfield(dump);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "a");
  EXPECT_EQ(found->type, "myint");
  // The file comes from the RecordDecl line and the 4 from a's own "line:4:3", since later
  // locations leave out what has not changed.
  EXPECT_EQ(found->location, "bf.c:4");
}

TEST(SignedBitfields, IgnoresUnsignedEnumAndOrdinaryFields) {
  const char* dump = "| |-FieldDecl 0x3 <bf.c:1:12, col:23> col:21 b 'unsigned char'\n"
                     "| | `-ConstantExpr 0x4 <col:23> 'int'\n"
                     "| |-FieldDecl 0x5 <col:3, col:9> col:7 e 'int'\n"
                     "| |-FieldDecl 0x6 <col:3, col:9> col:7 f '_Bool'\n"
                     "| | `-ConstantExpr 0x7 <col:9> 'int'\n";
  EXPECT_FALSE(find_signed_bitfield(dump));
}

}  // namespace
}  // namespace tern::front1
