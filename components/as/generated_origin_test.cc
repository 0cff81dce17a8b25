/*
 * Checks how generated assembly is recognised and how messages about it are moved to the C source.
 * The first test covers the two questions as_main asks before rewriting: whether the input's name
 * is a temporary one, and which C source its text names. The second runs whole message texts
 * through point_at_c_source against one annotated assembly and compares the complete output,
 * closing note included.
 */
#include "components/as/generated_origin.h"

#include <gtest/gtest.h>

namespace tern::as {
namespace {

TEST(GeneratedOrigin, OnlyTheDriversTemporariesAndPipes) {
  // Both the "cc" name with six characters and the lower-case suffix count: the refused names
  // below change one or the other.
  EXPECT_TRUE(is_temporary_assembly("/tmp/ccAb12Cd.s"));
  EXPECT_TRUE(is_temporary_assembly("{standard input}"));
  EXPECT_FALSE(is_temporary_assembly("x.s"));
  EXPECT_FALSE(is_temporary_assembly("/tmp/ccAb12Cd.S"));
  EXPECT_FALSE(is_temporary_assembly("/tmp/ccAb1.s"));
  EXPECT_FALSE(is_temporary_assembly("/tmp/boot.s"));

  EXPECT_EQ(generated_from("\t.text\n\t.file\t\"src/x.c\"\n"), "src/x.c");
  // A numbered `.file` belongs to the line information and does not name the main source, so the
  // answer is empty even though it mentions x.c.
  EXPECT_EQ(generated_from("\t.file\t1 \"/w\" \"x.c\"\n"), "");
  EXPECT_EQ(generated_from("\t.file\t\"boot.S\"\n"), "");
  EXPECT_EQ(generated_from("\tnop\n"), "");
}

// The compiler proper's output with line information: an inline function from a header,
// then a function of the file itself; a message on the line before any .loc; and one without.
const char* const with_loc = "\t.file\t\"x.c\"\n"                       // 1
                             "\t.type\tf,@function\n"                   // 2
                             "f:\n"                                     // 3
                             "\tnop\n"                                  // 4
                             "\t.file\t1 \"/w\" \"x.c\"\n"              // 5
                             "\t.file\t2 \"/usr/include\" \"io.h\"\n"   // 6
                             "\t.loc\t2 7 3 prologue_end ; io.h:7:3\n"  // 7
                             "\tldi r16, 300\n"                         // 8
                             "\t.type\tg,@function\n"                   // 9
                             "\t.loc\t1 12 5\n"                         // 10
                             "\tbogus\n";                               // 11

TEST(GeneratedOrigin, MessagesNameTheCSource) {
  struct {
    const char* assembly;
    const char* messages;
    const char* expected;
  } cases[] = {
      {with_loc, "/tmp/ccAAAAAA.s:11:2: error: invalid instruction\n\tbogus\n\t^\n",
       "x.c:12: error: invalid instruction (in the assembly generated from x.c for function "
       "'g')\n\tbogus\n\t^\n"
       "as: note: the assembly generated from x.c was a temporary file; compile with "
       "-save-temps to keep it\n"},
      {with_loc, "/tmp/ccAAAAAA.s:8:6: error: out of range\n\tldi r16, 300\n",
       "/usr/include/io.h:7: error: out of range (in the assembly generated from x.c for "
       "function 'f')\n\tldi r16, 300\n"
       "as: note: the assembly generated from x.c was a temporary file; compile with "
       "-save-temps to keep it\n"},
      {with_loc, "/tmp/ccAAAAAA.s:4:2: warning: odd\n",
       "x.c: warning: odd (in the assembly generated from x.c for function 'f')\n"},
      // Messages about other inputs, and lines that are no messages, stay.
      {with_loc, "a.s:4:2: error: odd\nas: error: cannot write 'x.o'\n",
       "a.s:4:2: error: odd\nas: error: cannot write 'x.o'\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(point_at_c_source(c.messages, "/tmp/ccAAAAAA.s", c.assembly, "/w"), c.expected)
        << c.messages;
}

}  // namespace
}  // namespace tern::as
