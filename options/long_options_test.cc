/*
 * Sends argument vectors through map_long_options and compares the resulting words and the text
 * captured from stderr. The fixture's translate() builds a null-terminated vector with a program
 * name, checks that name and the terminator in the result, and returns the words between them. One
 * table holds input that must translate silently, another input that must give exactly one
 * message. The remaining tests cover the form of the option table and a very long vector.
 */
#include "options/long_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "options/option_test_support.h"

namespace tern {
namespace {

struct LongOptions : testing::Test {
  option_parts ctx;
  // Holds the characters that argv points to, so it must not change while those pointers are in
  // use.
  std::vector<std::string> storage;
  std::vector<char*> argv;
  // What the latest translate() call wrote to stderr.
  std::string errors;

  // The messages start with this name, which the error test expects as "avr-tern: ".
  LongOptions() { ctx.diag.programname = "avr-tern"; }

  // The translated arguments after element 0.
  std::vector<std::string> translate(const std::vector<std::string>& args) {
    storage.assign(1, "avr-tern");
    storage.insert(storage.end(), args.begin(), args.end());
    // The pointers are collected once storage is complete, since growing it could move the
    // strings.
    argv.clear();
    for (std::string& s : storage)
      argv.push_back(s.data());
    argv.push_back(nullptr);
    // Counts the program name but not the terminating null.
    int argc = static_cast<int>(storage.size());
    char** new_argv = argv.data();
    testing::internal::CaptureStderr();
    map_long_options(ctx.options, &argc, &new_argv);
    errors = testing::internal::GetCapturedStderr();
    EXPECT_STREQ("avr-tern", new_argv[0]);
    EXPECT_EQ(nullptr, new_argv[argc]);
    // Returns copies, so a result stays valid when the next call refills storage and the
    // translated vector.
    return std::vector<std::string>(new_argv + 1, new_argv + argc);
  }
};

// Neighbouring rows often show one rule from two sides. "--optimize=2" joins into "-O2", but
// "--optimize 2" leaves "2" a word of its own, because an optional argument is accepted only after
// "=". "-includex" is not the word "include", so it takes no argument and the "--z" after it is
// translated to "-fz".
TEST_F(LongOptions, Translations) {
  struct row {
    std::vector<std::string> args;
    std::vector<std::string> expected;
  } rows[] = {
      {{"--output=x.elf"}, {"-o", "x.elf"}},
      {{"--output", "x.elf"}, {"-o", "x.elf"}},
      {{"--define-macro=X=1"}, {"-DX=1"}},
      {{"--define-macro", "X=1"}, {"-DX=1"}},
      {{"--optimize"}, {"-O"}},
      {{"--optimize=2"}, {"-O2"}},
      {{"--optimize", "2"}, {"-O", "2"}},
      {{"--debug=3"}, {"-g3"}},
      {{"--pedantic"}, {"-pedantic"}},
      {{"--pedantic-e"}, {"-pedantic-errors"}},
      {{"--machine=avr5"}, {"-mavr5"}},
      {{"--machine-avr5"}, {"-mavr5"}},
      {{"--machine", "avr5"}, {"-mavr5"}},
      {{"--warn-unused"}, {"-Wunused"}},
      {{"--help"}, {"-fhelp"}},
      {{"--version"}, {"-fversion"}},
      {{"--target-help"}, {"-ftarget-help"}},
      {{"--foo"}, {"-ffoo"}},
      {{"--sysroot=/x"}, {"--sysroot=/x"}},
      {{"--sysroot", "/x"}, {"--sysroot=/x"}},
      {{"--param", "n=1"}, {"--param", "n=1"}},
      {{"--prefix=dir"}, {"-B", "dir"}},
      {{"--language=c"}, {"-x", "c"}},
      {{"--for-assembler", "x"}, {"-Wa", "x"}},
      {{"--dumpb", "f"}, {"-dumpbase", "f"}},
      {{"--verb"}, {"-v"}},
      // An exact name is taken even when longer names begin with it.
      {{"--include-with-prefix", "d"}, {"-iwithprefix", "d"}},
      {{"--include-with-prefix-b", "d"}, {"-iwithprefixbefore", "d"}},
      {{"--comments"}, {"-C"}},
      // Arguments of other switches are copied, never translated.
      {{"-o", "--output"}, {"-o", "--output"}},
      {{"-Xlinker", "--verbose"}, {"-Xlinker", "--verbose"}},
      {{"-Xpreprocessor", "--a"}, {"-Xpreprocessor", "--a"}},
      {{"-Xassembler", "--a"}, {"-Xassembler", "--a"}},
      {{"-Tdata", "--a"}, {"-Tdata", "--a"}},
      {{"--param", "--a"}, {"--param", "--a"}},
      {{"-includex", "--z"}, {"-includex", "-fz"}},
      {{"-o"}, {"-o"}},
      {{"-", "--z"}, {"-", "-fz"}},
      {{"a.c", "+e1", ""}, {"a.c", "+e1", ""}},
      {{"--\xff\xfe"}, {"-f\xff\xfe"}},
  };
  for (const row& r : rows) {
    EXPECT_EQ(r.expected, translate(r.args)) << testing::PrintToString(r.args);
    // This also proves that the "--a" rows are copied: taken as an option, "--a" would be
    // ambiguous between "--all-warnings" and "--ansi", among others, and leave a message.
    EXPECT_EQ("", errors) << testing::PrintToString(r.args);
  }
}

// A bad option disappears while its neighbours stay; "--ansi=1" loses just its argument. "--pe" is
// ambiguous because it begins both "--pedantic" and "--pedantic-errors".
TEST_F(LongOptions, ErrorsDropTheArgument) {
  struct row {
    std::vector<std::string> args;
    std::vector<std::string> expected;
    const char* message;
  } rows[] = {
      {{"--output"}, {}, "missing argument to '--output' option"},
      {{"a.c", "--define-macro"}, {"a.c"}, "missing argument to '--define-macro' option"},
      {{"--pe", "a.c"}, {"a.c"}, "ambiguous abbreviation --pe"},
      {{"--comment"}, {}, "ambiguous abbreviation --comment"},
      {{"--print-m"}, {}, "ambiguous abbreviation --print-m"},
      {{"--", "a.c"}, {"a.c"}, "incomplete '--' option"},
      {{"--warn-"}, {}, "incomplete '--warn-' option"},
      {{"--machine-"}, {}, "incomplete '--machine-' option"},
      {{"--ansi=1"}, {"-ansi"}, "extraneous argument to '--ansi' option"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(r.expected, translate(r.args)) << testing::PrintToString(r.args);
    // Comparing the whole captured text also rules out a second message.
    EXPECT_EQ(std::string("avr-tern: ") + r.message + "\n", errors);
  }
  // Reporting a bad long option must leave the error count alone.
  EXPECT_EQ(0, ctx.diag.error_count);
}

TEST_F(LongOptions, TableShape) {
  for (const option_map& m : option_map_table) {
    EXPECT_EQ(0, strncmp(m.name, "--", 2)) << m.name;
    EXPECT_EQ('-', m.equivalent[0]) << m.name;
    // The two lengths agree only if the text has no letter outside these four.
    if (m.arg_info)
      EXPECT_EQ(strlen(m.arg_info), strspn(m.arg_info, "ao*j")) << m.name;
  }
  // The catch-all has to be the final row, or it would take options meant for the rows behind it.
  const option_map& last = option_map_table[n_option_map - 1];
  EXPECT_STREQ("--", last.name);
  EXPECT_STREQ("-f", last.equivalent);
  EXPECT_STREQ("*j", last.arg_info);
}

TEST_F(LongOptions, ManyArgumentsKeepTheirOrder) {
  std::vector<std::string> args, expected;
  for (int i = 0; i < 50000; i++) {
    args.insert(args.end(), {"--output", std::to_string(i)});
    expected.insert(expected.end(), {"-o", std::to_string(i)});
  }
  // One more argument of 1,048,576 characters; without a leading "-" it has to come through
  // unchanged.
  args.push_back(std::string(1 << 20, 'x'));
  expected.push_back(args.back());
  EXPECT_EQ(expected, translate(args));
}

}  // namespace
}  // namespace tern
