/*
 * Evaluates specs with temporary-name escapes and checks which names come out, which files exist
 * and which are queued for deletion. TMPDIR points into a scratch directory, so a created file can
 * be told by its path. Names are remembered in ctx.eval.temp_names from one eval to the next, so
 * loops that need independent rounds delete the files and clear that list.
 */
#include "spec/temp_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "spec/eval_test_fixture.h"

namespace tern {
namespace {

using strings = std::vector<std::string>;

bool queued(const std::atomic<temp_file*>& queue, const std::string& name) {
  for (temp_file* t = queue.load(); t; t = t->next)
    if (name == t->name)
      return true;
  return false;
}

class SpecTempNames : public SpecEvalFixture {
protected:
  // The 3 limits the base name to "foo", which is what the -save-temps names are built from.
  SpecTempNames() { set_current_input("dir/foo.c", "foo.c", 3); }
  // Runs before the members are destroyed, so the queued files go while the scratch directory
  // still exists.
  ~SpecTempNames() override { delete_temp_files(ctx.temps, ctx.diag, ctx.opts.verbose_flag); }

  // Asks for three things at once: a path in the scratch directory starting with "cc", a file on
  // disk, and a place in the always-delete queue.
  bool is_temporary(const std::string& name) const {
    return name.rfind(scratch.file("cc"), 0) == 0 && std::filesystem::exists(name) &&
           queued(ctx.temps.always_delete_queue, name);
  }

  // Must be declared before tmpdir, whose initializer uses its path.
  testing::scratch_dir scratch{"tern-temp-names"};
  testing::scoped_env tmpdir{"TMPDIR", scratch.path().c_str()};
};

// Arguments marked with the same letter must be the same name, with different
// letters different names.
struct sharing_case {
  const char* spec;
  const char* pattern;
};

TEST_F(SpecTempNames, WhichEscapesShareAName) {
  const sharing_case cases[] = {
      {"%g.s %g.s", "aa"},         {"%u.o %u.o", "ab"}, {"%u.o %U.o", "aa"},
      {"%u.o %u.o %U.o", "abb"},   {"%U.o %U.o", "aa"}, {"%g.s %u.s %U.s", "abb"},
      {"%g.i %g.s %g %g", "abcc"}, {"%u%O %U.o", "aa"}, {"%g.x%O %g.x.o", "aa"},
      {"%m.s %g.s %|.s", "aaa"},
  };
  for (const sharing_case& c : cases) {
    strings names = eval(c.spec);
    // Stops the test on a wrong count, since the loops below index the pattern by argument.
    ASSERT_EQ(strlen(c.pattern), names.size()) << c.spec;
    for (size_t i = 0; i < names.size(); i++) {
      EXPECT_TRUE(is_temporary(names[i])) << c.spec << ": " << names[i];
      // Compares each pair both ways: for "abb", arguments 1 and 2 must be equal and both must
      // differ from argument 0.
      for (size_t j = 0; j < i; j++)
        EXPECT_EQ(c.pattern[i] == c.pattern[j], names[i] == names[j])
            << c.spec << ": arguments " << j << " and " << i;
    }
    delete_temp_files(ctx.temps, ctx.diag, ctx.opts.verbose_flag);
    // A remembered name would otherwise be handed out in the next row although its file has just
    // been deleted.
    ctx.eval.temp_names = nullptr;
  }
}

TEST_F(SpecTempNames, NamesEndWithTheEffectiveSuffix) {
  // The comma ends the suffix, so "%g.s,x" reuses the file of "%g.s" and adds ",x" as plain text.
  strings names = eval("%g.s %u%O %g.x%O %g.s,x");
  ASSERT_EQ(4u, names.size());
  EXPECT_TRUE(names[0].ends_with(".s"));
  EXPECT_TRUE(names[1].ends_with(".o"));
  EXPECT_TRUE(names[2].ends_with(".x.o"));
  EXPECT_EQ(names[0] + ",x", names[3]);
}

TEST_F(SpecTempNames, EveryTemporaryFileIsDeletedAtTheEnd) {
  // The file name is followed by nothing, by another escape or by a lone "%", so its argument is
  // left in different states.
  for (const char* spec : {"-o%g.s", "%g.s%j", "%u.o%"}) {
    testing::run_catching_fatal([&] { do_spec_2(ctx, spec); });
    ASSERT_NE(nullptr, ctx.eval.temp_names) << spec;
    std::string name = ctx.eval.temp_names->filename;
    // An evaluation that ended fatally may already have deleted the file, so either state is
    // accepted here.
    EXPECT_TRUE(queued(ctx.temps.always_delete_queue, name) || !std::filesystem::exists(name))
        << spec;
    delete_temp_files(ctx.temps, ctx.diag, ctx.opts.verbose_flag);
    EXPECT_FALSE(std::filesystem::exists(name)) << spec;
    ctx.eval.temp_names = nullptr;
  }
}

// A new input does not reset the names, and "%U.o" finds the file that "%u.o" made for the
// previous input.
TEST_F(SpecTempNames, SharedNamesLastTheWholeRun) {
  strings first = eval("%g.s %u.o");
  set_current_input("bar.c", "bar.c", 3);
  strings second = eval("%g.s %U.o");
  EXPECT_EQ(first, second);
}

TEST_F(SpecTempNames, NullDeviceIsNotQueued) {
  EXPECT_EQ(strings{"/dev/null"}, eval("%j.o"));
  // A queued device would be a candidate for deletion at the end of the run.
  EXPECT_EQ(nullptr, ctx.temps.always_delete_queue.load());
  // The unique name of the suffix is still unset.
  strings names = eval("%U.o");
  EXPECT_TRUE(is_temporary(names[0]));
}

TEST_F(SpecTempNames, UnusableNullDeviceFallsBackToAUniqueFile) {
  host_values host = linux_host;
  host.null_device = "/nonexistent/null";
  ctx.host = &host;
  // The first "%j.o" creates a file, "%U.o" reuses it, and the second "%j.o" creates another.
  strings names = eval("%j.o %U.o %j.o");
  ASSERT_EQ(3u, names.size());
  EXPECT_TRUE(is_temporary(names[0]));
  EXPECT_EQ(names[0], names[1]);
  EXPECT_NE(names[0], names[2]);
}

TEST_F(SpecTempNames, PipeForms) {
  ctx.opts.use_pipes = 1;
  // With pipes, "%|" becomes "-" and "%m" disappears without leaving an empty argument; both
  // swallow the suffix and a following "%O".
  const std::pair<const char*, strings> cases[] = {
      {"-o %|.s", {"-o", "-"}}, {"-o %|.s%O x", {"-o", "-", "x"}},
      {"a %m.s b", {"a", "b"}}, {"a %m.s%O b", {"a", "b"}},
      {"%j", {"/dev/null"}},
  };
  for (const auto& [spec, expected] : cases)
    EXPECT_EQ(expected, eval(spec)) << spec;
  EXPECT_EQ(nullptr, ctx.temps.always_delete_queue.load());
  strings names = eval("%g.s");
  EXPECT_TRUE(is_temporary(names[0]));
}

TEST_F(SpecTempNames, ObjectSuffixFollowedBySuffixCharacterIsFatal) {
  EXPECT_EQ("tern: spec '%g.o%Ox' has invalid '%0x'\n", fatal_message("%g.o%Ox"));
  // The dot counts as a suffix character too, so a full stop right after "%O" is enough.
  EXPECT_EQ("tern: spec 'a %u%O.' has invalid '%0.'\n", fatal_message("a %u%O."));
}

TEST_F(SpecTempNames, SaveTempsNamesInTheCurrentDirectory) {
  ctx.opts.save_temps_flag = 1;
  // The directory of "dir/foo.c" is dropped, "%j.i" does not use the null device, and "%g" without
  // a suffix adds just "foo".
  EXPECT_EQ((strings{"foo.s", "foo.o", "foo.i", "foo.o", "x-foo"}),
            eval("%g.s %u%O %j.i %U.o x-%g"));
  EXPECT_EQ(nullptr, ctx.temps.always_delete_queue.load());
  EXPECT_EQ(nullptr, ctx.eval.temp_names);
}

TEST_F(SpecTempNames, SaveTempsNeverNamesTheInput) {
  ctx.opts.save_temps_flag = 1;
  // The -save-temps names are relative, so they match the input only when the working directory
  // holds it.
  testing::scoped_cwd cwd(scratch.path());
  std::ofstream(scratch.file("foo.c")) << "int x;\n";

  // The first spelling equals the name as text; the second matches only after both paths are
  // resolved.
  for (const char* input : {"foo.c", "./foo.c"}) {
    set_current_input(input, "foo.c", 3);
    strings names = eval("%g.c %g.s");
    ASSERT_EQ(2u, names.size());
    EXPECT_TRUE(is_temporary(names[0])) << input << ": " << names[0];
    EXPECT_TRUE(names[0].ends_with(".c"));
    EXPECT_EQ("foo.s", names[1]);
  }
}

}  // namespace
}  // namespace tern
