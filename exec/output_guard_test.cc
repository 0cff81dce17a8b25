#include "exec/output_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "options/options.h"
#include "options/process_command.h"
#include "support/test_support.h"

namespace tern {
namespace {

using testing::scratch_dir;

std::string named(const char* input) { return input ? input : "(none)"; }

// Many inputs, some of them the same file under another name: every one is found by any of
// its names, the first name given wins, and files that are no input are not.
TEST(OutputGuard, FindsEveryInputByIdentity) {
  scratch_dir dir;
  option_state opts;
  std::vector<std::string> names;
  for (int i = 0; i < 200; i++) {
    names.push_back(dir.file("in" + std::to_string(i) + ".c"));
    std::ofstream(names.back()) << "";
  }
  ASSERT_EQ(0, link(names[150].c_str(), dir.file("hard.c").c_str()));
  names.push_back(dir.file("hard.c"));
  for (const std::string& name : names)
    add_infile(opts, name.c_str(), nullptr);
  add_infile(opts, "-lm", "*");
  input_identities inputs;
  record_input_identities(inputs, opts);

  for (int i = 0; i < 200; i++)
    EXPECT_EQ(names[i], named(input_named_by(inputs, names[i].c_str()))) << i;
  EXPECT_EQ(names[150], named(input_named_by(inputs, dir.file("hard.c").c_str())));
  EXPECT_EQ(names[7], named(input_named_by(inputs, (dir.path() + "/./in7.c").c_str())));

  std::ofstream(dir.file("other.c")) << "";
  EXPECT_EQ(nullptr, input_named_by(inputs, dir.file("other.c").c_str()));
  EXPECT_EQ(nullptr, input_named_by(inputs, dir.file("missing.c").c_str()));

  std::string out = names[99];
  const char* argv[] = {"as", "-o", out.c_str(), "x.s", nullptr};
  EXPECT_EQ(names[99], named(clobbered_input(inputs, argv)));
}

}  // namespace
}  // namespace tern
