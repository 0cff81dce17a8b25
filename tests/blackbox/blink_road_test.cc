// The road of a typical call through the driver: which components run, with exactly which
// arguments, for each output mode, input kind and device.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/blackbox/harness.h"

namespace blackbox {
namespace {

using strings = std::vector<std::string>;

class BlinkRoad : public fixture {};

// What the front end receives before its output options for "-mmcu=atmega8 -Os" and an
// input x.c (the compiler proper preprocesses and compiles in one run).
strings front1_words(const std::string& input, const std::string& base) {
  return {"%X/front1", "-quiet",
          "-iprefix",  "%M/",
          input,       "-fno-delete-null-pointer-checks",
          "-quiet",    "-dumpbase",
          input,       "-mmcu=atmega8",
          "-auxbase",  base,
          "-Os"};
}

// Runs the driver with args in s: it must succeed without a message, run commands (patterns of
// argv_pattern) in order, leave no temporary and leave exactly files in the working directory.
void expect_quiet_run(scratch& s, const strings& args, const std::vector<strings>& commands,
                      const strings& files) {
  run_result result = s.run(args);
  EXPECT_TRUE(ended_as(s, result, {.work = files}));
  std::vector<component_run> runs = s.log();
  ASSERT_EQ(commands.size(), runs.size()) << join(progs(runs));
  argv_pattern p(s);
  for (size_t i = 0; i < runs.size(); ++i)
    EXPECT_TRUE(p.match(runs[i].argv, commands[i])) << "command " << i;
}

TEST_F(BlinkRoad, CompilesAssemblesAndLinksTheBlinkProgram) {
  sc.write("blink.c", "int main(void) { for (;;); }\n");
  run_result r = sc.run({"-mmcu=atmega8", "-Os", "-o", "blink.elf", "blink.c"});
  // The intermediates are gone.
  ASSERT_TRUE(ended_as(sc, r,
                       {.progs = strings{"front1", "as", "ld"},
                        .out = "",
                        .work = strings{"blink.c", "blink.elf"}}));

  std::vector<component_run> runs = sc.log();
  argv_pattern p(sc);
  EXPECT_TRUE(p.match(runs[0].argv, concat(front1_words("blink.c", "blink"), {"-o", "$1.s"})));
  EXPECT_TRUE(p.match(runs[1].argv,
                      {"%X/as", "--traditional-format", "-mmcu=atmega8", "-o", "$2.o", "$1.s"}));
  EXPECT_TRUE(p.match(runs[2].argv, {"%X/ld", "-m", "avr4", "-o", "blink.elf", "%M/avr4/crtm8.o",
                                     "-L%M/avr4", "-L%M/avr4", "$2.o", "-ltern", "-lc", "-ltern"}));
  // The data went from component to component.
  EXPECT_EQ(0u, read_file(sc.work() / "blink.elf").rfind("ld ", 0));
  EXPECT_NE(std::string::npos, read_file(sc.work() / "blink.elf").find("\nfront1 "));
}

// The output modes and input kinds, each with every command it runs and the files it leaves.
TEST_F(BlinkRoad, OutputModesAndInputKinds) {
  const strings as_head = {"%X/as", "--traditional-format", "-mmcu=atmega8"};
  const strings ld_tail = {"-ltern", "-lc", "-ltern"};
  struct row {
    const char* name;
    strings args;
    std::vector<strings> commands;
    strings files;  // the working directory afterwards
  } rows[] = {
      {"-c stops after the assembler, the object named after the input",
       {"-c", "x.c"},
       {concat(front1_words("x.c", "x"), {"-o", "$1.s"}), concat(as_head, {"-o", "x.o", "$1.s"})},
       {"x.c", "x.o"}},
      {"-c -o names the object and the front end strips it for its auxiliary name",
       {"-c", "-o", "y.o", "x.c"},
       {{"%X/front1", "-quiet", "-iprefix", "%M/", "x.c", "-fno-delete-null-pointer-checks",
         "-quiet", "-dumpbase", "x.c", "-mmcu=atmega8", "-auxbase-strip", "y.o", "-Os", "-o",
         "$1.s"},
        concat(as_head, {"-o", "y.o", "$1.s"})},
       {"x.c", "y.o"}},
      {"-S stops after the compiler proper",
       {"-S", "x.c"},
       {concat(front1_words("x.c", "x"), {"-o", "x.s"})},
       {"x.c", "x.s"}},
      {"-E only preprocesses, to standard output",
       {"-E", "x.c"},
       {{"%X/front1", "-E", "-quiet", "-iprefix", "%M/", "x.c", "-fno-delete-null-pointer-checks",
         "-mmcu=atmega8", "-Os"}},
       {"x.c"}},
      {"-save-temps keeps every intermediate in the working directory",
       {"-save-temps", "-o", "x.elf", "x.c"},
       {{"%X/front1", "-E", "-quiet", "-iprefix", "%M/", "x.c", "-fno-delete-null-pointer-checks",
         "-mmcu=atmega8", "-Os", "-fpch-preprocess", "-o", "x.i"},
        {"%X/front1", "-fpreprocessed", "x.i", "-fno-delete-null-pointer-checks", "-quiet",
         "-dumpbase", "x.c", "-mmcu=atmega8", "-auxbase", "x", "-Os", "-o", "x.s"},
        concat(as_head, {"-o", "x.o", "x.s"}),
        concat({"%X/ld", "-m", "avr4", "-o", "x.elf", "%M/avr4/crtm8.o", "-L%M/avr4", "-L%M/avr4",
                "x.o"},
               ld_tail)},
       {"x.c", "x.elf", "x.i", "x.o", "x.s"}},
      {"an assembler source is only assembled",
       {"-c", "a.s"},
       {concat(as_head, {"-o", "a.o", "a.s"})},
       {"a.o", "a.s"}},
      {"an assembler source is assembled into a temporary and linked",
       {"-o", "a.elf", "a.s"},
       {concat(as_head, {"-o", "$1.o", "a.s"}),
        concat({"%X/ld", "-m", "avr4", "-o", "a.elf", "%M/avr4/crtm8.o", "-L%M/avr4", "-L%M/avr4",
                "$1.o"},
               ld_tail)},
       {"a.elf", "a.s"}},
      {"an assembler source with preprocessing goes through the preprocessor first",
       {"-c", "b.S"},
       {{"%X/front1", "-E", "-lang-asm", "-quiet", "-iprefix", "%M/", "b.S",
         "-fno-delete-null-pointer-checks", "-mmcu=atmega8", "-Os", "-o", "$1.s"},
        concat(as_head, {"-o", "b.o", "$1.s"})},
       {"b.S", "b.o"}},
      {"preprocessed C is compiled without preprocessing",
       {"-c", "p.i"},
       {{"%X/front1", "-fpreprocessed", "p.i", "-fno-delete-null-pointer-checks", "-quiet",
         "-dumpbase", "p.i", "-mmcu=atmega8", "-auxbase", "p", "-Os", "-o", "$1.s"},
        concat(as_head, {"-o", "p.o", "$1.s"})},
       {"p.i", "p.o"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    for (const char* input : {"x.c", "a.s", "b.S", "p.i"})
      if (std::find(r.files.begin(), r.files.end(), input) != r.files.end())
        s.write(input, std::string("source ") + input + "\n");
    ASSERT_NO_FATAL_FAILURE(
        expect_quiet_run(s, concat({"-mmcu=atmega8", "-Os"}, r.args), r.commands, r.files));
  }
}

// "-save-temps=cwd" is "-save-temps"; "-save-temps=obj" keeps the intermediates beside the
// output instead (its directory), named after the input as in the working directory; any other
// place is an ordinary switch that no spec knows.
TEST_F(BlinkRoad, SaveTempsInTheWorkingDirectoryOrBesideTheOutput) {
  const strings as_head = {"%X/as", "--traditional-format", "-mmcu=atmega8"};
  const strings ld_head = {"%X/ld", "-m", "avr4", "-o"};
  const strings ld_tail = {"%M/avr4/crtm8.o", "-L%M/avr4", "-L%M/avr4"};
  auto preprocess = [](const std::string& input, const std::string& to) {
    return strings{"%X/front1",
                   "-E",
                   "-quiet",
                   "-iprefix",
                   "%M/",
                   input,
                   "-fno-delete-null-pointer-checks",
                   "-mmcu=atmega8",
                   "-Os",
                   "-fpch-preprocess",
                   "-o",
                   to};
  };
  auto compile = [](const std::string& from, const strings& aux, const std::string& to) {
    return concat(concat({"%X/front1", "-fpreprocessed", from, "-fno-delete-null-pointer-checks",
                          "-quiet", "-dumpbase", "x.c", "-mmcu=atmega8"},
                         aux),
                  {"-Os", "-o", to});
  };
  struct row {
    const char* name;
    strings args;
    std::vector<strings> commands;
    strings work, beside;  // the working directory and out/ afterwards
  } rows[] = {
      {"=cwd: as -save-temps",
       {"-save-temps=cwd", "-o", "out/x.elf", "x.c"},
       {preprocess("x.c", "x.i"), compile("x.i", {"-auxbase", "x"}, "x.s"),
        concat(as_head, {"-o", "x.o", "x.s"}),
        concat(concat(ld_head, {"out/x.elf"}),
               concat(ld_tail, {"x.o", "-ltern", "-lc", "-ltern"}))},
       {"out", "x.c", "x.i", "x.o", "x.s"},
       {"keep", "x.elf"}},
      {"=obj with -c: beside the object",
       {"-save-temps=obj", "-c", "-o", "out/y.o", "x.c"},
       {preprocess("x.c", "out/x.i"), compile("out/x.i", {"-auxbase-strip", "out/y.o"}, "out/x.s"),
        concat(as_head, {"-o", "out/y.o", "out/x.s"})},
       {"out", "x.c"},
       {"keep", "x.i", "x.s", "y.o"}},
      {"=obj with a link: beside the image",
       {"-save-temps=obj", "-o", "out/x.elf", "x.c"},
       {preprocess("x.c", "out/x.i"), compile("out/x.i", {"-auxbase", "out/x"}, "out/x.s"),
        concat(as_head, {"-o", "out/x.o", "out/x.s"}),
        concat(concat(ld_head, {"out/x.elf"}),
               concat(ld_tail, {"out/x.o", "-ltern", "-lc", "-ltern"}))},
       {"out", "x.c"},
       {"keep", "x.elf", "x.i", "x.o", "x.s"}},
      {"=obj without -o: the working directory",
       {"-save-temps=obj", "-c", "x.c"},
       {preprocess("x.c", "x.i"), compile("x.i", {"-auxbase", "x"}, "x.s"),
        concat(as_head, {"-o", "x.o", "x.s"})},
       {"out", "x.c", "x.i", "x.o", "x.s"},
       {"keep"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    scratch s;
    s.write("x.c", "source x.c\n");
    s.write("out/keep");
    ASSERT_NO_FATAL_FAILURE(
        expect_quiet_run(s, concat({"-mmcu=atmega8", "-Os"}, r.args), r.commands, r.work));
    EXPECT_EQ(dir_entries(s.work() / "out"), r.beside);
  }
  sc.write("x.c", "source x.c\n");
  run_result other = sc.run({"-mmcu=atmega8", "-save-temps=tmp", "-S", "x.c"});
  EXPECT_EQ(other.err, "avr-tern: unrecognized option '-save-temps=tmp'\n");
}

// Each device selects the linker emulation, the data address, the start file, the library
// variant directories and whether there is a C library.
TEST_F(BlinkRoad, DevicesChooseEmulationStartFileAndLibraries) {
  const strings top_dirs = {"-L%M", "-L%L", "-L%M"};
  const strings libs = {"-ltern", "-lc", "-ltern"};
  struct row {
    strings device;  // the -mmcu options
    strings emulation;
    strings start;  // empty: no start file
    strings dirs;
    strings libs;
  } rows[] = {
      {{"-mmcu=atmega8"}, {"-m", "avr4"}, {"%M/avr4/crtm8.o"}, {"-L%M/avr4", "-L%M/avr4"}, libs},
      {{"-mmcu=atmega128"},
       {"-m", "avr5", "-Tdata", "0x800100"},
       {"%M/avr5/crtm128.o"},
       {"-L%M/avr5", "-L%M/avr5"},
       libs},
      // No avr6 directory in the tree: the plain directories, and the start file by name.
      {{"-mmcu=atmega2561"}, {"-m", "avr6", "-Tdata", "0x800200"}, {"crtm2561.o"}, top_dirs, libs},
      {{"-mmcu=atmega1280"},
       {"-m", "avr5", "-Tdata", "0x800200"},
       {"crtm1280.o"},
       {"-L%M/avr5", "-L%M/avr5"},
       libs},
      {{"-mmcu=attiny11"}, {"-m", "avr1"}, {"crttn11.o"}, top_dirs, {}},
      {{}, {"-m", "avr2"}, {"%M/crts8515.o"}, top_dirs, libs},
      // A device no table names still gets an emulation through a pattern.
      {{"-mmcu=atmega8zz"}, {"-m", "avr4"}, {}, top_dirs, libs},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.device));
    scratch s;
    s.write("x.c", "int x;\n");
    run_result result = s.run(concat(r.device, {"-o", "x.elf", "x.c"}));
    EXPECT_TRUE(ended_as(s, result, {}));
    std::vector<component_run> ld = s.runs_of("ld");
    std::vector<component_run> as = s.runs_of("as");
    ASSERT_EQ(1u, ld.size());
    ASSERT_EQ(1u, as.size());
    strings expected = concat(concat({"%X/ld"}, r.emulation), {"-o", "x.elf"});
    expected = concat(concat(concat(expected, r.start), r.dirs), {as[0].output_arg()});
    argv_pattern p(s);
    EXPECT_TRUE(p.match(ld[0].argv, concat(expected, r.libs)));
  }
}

// Every input gets its own object file, while the assembler source of each compilation is
// one shared temporary.
TEST_F(BlinkRoad, SeveralInputs) {
  for (const char* name : {"a.c", "b.c"})
    sc.write(name, "int x;\n");
  run_result r = sc.run({"-o", "ab.elf", "a.c", "b.c"});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as", "front1", "as", "ld"}}));
  std::vector<component_run> runs = sc.log();
  argv_pattern p(sc);
  EXPECT_TRUE(p.match(
      {runs[0].output_arg(), runs[1].output_arg(), runs[2].output_arg(), runs[3].output_arg()},
      {"$1.s", "$a.o", "$1.s", "$b.o"}));
  EXPECT_TRUE(p.match(strings(runs[4].argv.end() - 5, runs[4].argv.end()),
                      {"$a.o", "$b.o", "-ltern", "-lc", "-ltern"}));
}

// "-combine" gives all C inputs to one run of the compiler proper; with "-save-temps" each
// is first preprocessed on its own, and the preprocessed files go to that one run.
TEST_F(BlinkRoad, CombineCompilesAllInputsInOneRun) {
  const strings ld = {"%X/ld",         "-m",   "avr2", "-o",  "ab.elf",
                      "%M/crts8515.o", "-L%M", "-L%L", "-L%M"};
  struct row {
    strings options;
    std::vector<strings> commands;
    strings files;
  } rows[] = {
      {{"-combine"},
       {{"%X/front1", "-quiet", "-iprefix", "%M/", "a.c", "b.c", "-fno-delete-null-pointer-checks",
         "-quiet", "-dumpbase", "a.c", "-auxbase", "a", "-o", "$1.s"},
        {"%X/as", "--traditional-format", "-o", "$1.o", "$1.s"},
        concat(ld, {"$1.o", "-ltern", "-lc", "-ltern"})},
       {"a.c", "ab.elf", "b.c"}},
      {{"-combine", "-save-temps"},
       {{"%X/front1", "-E", "-quiet", "-iprefix", "%M/", "a.c", "-fno-delete-null-pointer-checks",
         "-fpch-preprocess", "-o", "a.i"},
        {"%X/front1", "-E", "-quiet", "-iprefix", "%M/", "b.c", "-fno-delete-null-pointer-checks",
         "-fpch-preprocess", "-o", "b.i"},
        {"%X/front1", "-fpreprocessed", "a.i", "b.i", "-fno-delete-null-pointer-checks", "-quiet",
         "-dumpbase", "a.i", "-auxbase", "a", "-o", "a.s"},
        {"%X/as", "--traditional-format", "-o", "a.o", "a.s"},
        concat(ld, {"a.o", "-ltern", "-lc", "-ltern"})},
       {"a.c", "a.i", "a.o", "a.s", "ab.elf", "b.c", "b.i"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.options));
    scratch s;
    for (const char* name : {"a.c", "b.c"})
      s.write(name, "int x;\n");
    ASSERT_NO_FATAL_FAILURE(expect_quiet_run(s, concat(r.options, {"-o", "ab.elf", "a.c", "b.c"}),
                                             r.commands, r.files));
  }
}

TEST_F(BlinkRoad, PipeJoinsCompilerAndAssembler) {
  sc.write("blink.c", "int main(void) { for (;;); }\n");
  run_result r = sc.run({"-mmcu=atmega8", "-Os", "-pipe", "-o", "blink.elf", "blink.c"});
  ASSERT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as", "ld"}}));
  std::vector<component_run> runs = sc.log();
  argv_pattern p(sc);
  EXPECT_TRUE(p.match(runs[0].argv, concat(front1_words("blink.c", "blink"), {"-o", "-"})));
  EXPECT_TRUE(
      p.match(runs[1].argv, {"%X/as", "--traditional-format", "-mmcu=atmega8", "-o", "$1.o"}));
  EXPECT_EQ("fifo", runs[0].stdout_kind);
  EXPECT_EQ("fifo", runs[1].stdin_kind);
  // What the compiler proper wrote is what the assembler read.
  EXPECT_EQ(0u, runs[1].stdin_head.rfind("front1 ", 0)) << runs[1].stdin_head;
  EXPECT_EQ("chr", runs[0].stdin_kind);
  EXPECT_EQ("reg", runs[1].stdout_kind);
  EXPECT_EQ("reg", runs[2].stdout_kind);
  EXPECT_EQ("chr", runs[2].stdin_kind);
}

TEST_F(BlinkRoad, PipeIsIgnoredWhenTemporariesAreKept) {
  sc.write("x.c", "int x;\n");
  run_result r = sc.run({"-pipe", "-save-temps", "-c", "x.c"});
  EXPECT_TRUE(ended_as(sc, r,
                       {.err = "avr-tern: warning: -pipe ignored because -save-temps specified\n",
                        .work = strings{"x.c", "x.i", "x.o", "x.s"}}));
  for (const component_run& run : sc.log()) {
    EXPECT_NE("fifo", run.stdin_kind) << run.prog;
    EXPECT_NE("fifo", run.stdout_kind) << run.prog;
  }
}

// A kept intermediate that would have the name of an input is made a temporary instead.
TEST_F(BlinkRoad, SaveTempsNeverOverwritesAnInput) {
  struct row {
    std::string file, input;  // the file, and how the command line names it
    size_t step;              // the command whose output would be the input
  } rows[] = {
      {"x.s", "x.s", 1},
      {"x.s", "./x.s", 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.input);
    scratch s;
    s.write(r.file, "the user's own " + r.file + "\n");
    run_result result = s.run({"-save-temps", "-c", "-x", "c", r.input});
    ASSERT_TRUE(ended_as(
        s, result,
        {.progs = strings{"front1", "front1", "as"}, .work = strings{"x.i", "x.o", "x.s"}}));
    std::vector<component_run> runs = s.log();
    // The next command reads what the previous one wrote.
    EXPECT_EQ(runs[0].output_arg(), runs[1].argv[2]);
    EXPECT_EQ(runs[1].output_arg(), runs[2].argv.back());
    argv_pattern p(s);
    EXPECT_TRUE(p.match({runs[r.step].output_arg()}, {"$1" + r.file.substr(1)}));
    EXPECT_EQ("the user's own " + r.file + "\n", read_file(s.work() / r.file));
  }
}

// A command whose output file is an input file (the C spec names the kept
// preprocessed file "%b.i" itself, and "-o" can name anything) is not run:
// the input fails and the file keeps its contents.
TEST_F(BlinkRoad, NoCommandOverwritesAnInput) {
  struct row {
    strings args;
    std::string file, prog;
  } rows[] = {
      {{"-save-temps", "-c", "-x", "c", "x.i"}, "x.i", "front1"},
      {{"-c", "-o", "x.c", "x.c"}, "x.c", "as"},
      {{"-c", "-o", "./x.c", "x.c"}, "x.c", "as"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.args));
    scratch s;
    s.write(r.file, "the user's own " + r.file + "\n");
    run_result result = s.run(r.args);
    EXPECT_TRUE(ended_as(s, result,
                         {.status = 1,
                          .err = "avr-tern: refusing to overwrite input file '" + r.file +
                                 "' with the output of " + r.prog + "\n"}));
    EXPECT_EQ("the user's own " + r.file + "\n", read_file(s.work() / r.file));
  }
}

}  // namespace
}  // namespace blackbox
