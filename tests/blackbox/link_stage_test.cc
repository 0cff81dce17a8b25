// The link stage: what is linked, in which order, and when nothing is.
#include <string>
#include <vector>

#include "tests/blackbox/harness.h"

namespace blackbox {
namespace {

using strings = std::vector<std::string>;

class LinkStage : public fixture {};

TEST_F(LinkStage, WhatIsLinkedAndWhatIsReported) {
  const strings libs = {"-ltern", "-lc", "-ltern"};
  struct row {
    strings args;
    int status;
    std::string err;
    strings progs;
    strings ld_inputs;  // the linker's words between its library directories and libraries
  } rows[] = {
      {{"-c", "a.c", "data.o"},
       0,
       "avr-tern: data.o: linker input file unused because linking not done\n",
       {"front1", "as"},
       {}},
      {{"-c", "a.c"}, 0, "", {"front1", "as"}, {}},
      {{"a.c", "b.cc"},
       1,
       "avr-tern: b.cc: C++ compiler not installed on this system\n",
       {"front1", "as"},
       {}},
      // After a failure no input is reported unused.
      {{"a.c", "b.cc", "data.o"},
       1,
       "avr-tern: b.cc: C++ compiler not installed on this system\n",
       {"front1", "as"},
       {}},
      {{"-c", "-o", "x.o", "a.c", "b.c"},
       1,
       "avr-tern: cannot specify -o with -c or -S with multiple files\n",
       {},
       {}},
      {{"-S", "-o", "x.s", "a.c", "b.c"},
       1,
       "avr-tern: cannot specify -o with -c or -S with multiple files\n",
       {},
       {}},
      // Only one input has a compiler.
      {{"-c", "-o", "x.o", "a.c", "data.bin"},
       0,
       "avr-tern: data.bin: linker input file unused because linking not done\n",
       {"front1", "as"},
       {}},
      {{"data.o"}, 0, "", {"ld"}, {"data.o"}},
      // Objects, libraries and linker texts keep their command-line order.
      {{"a.o", "-lm", "b.o", "-l", "x", "-Wl,-Map,out.map", "-Xlinker", "--gc-sections"},
       0,
       "",
       {"ld"},
       {"a.o", "-lm", "b.o", "-lx", "-Map", "out.map", "--gc-sections"}},
      {{"data.bin", "a.c"}, 0, "", {"front1", "as", "ld"}, {"data.bin", "$1.o"}},
      // The inputs are looked up once to classify them and once to compile them.
      {{"-x", "c++", "a.c"},
       0,
       "avr-tern: language c++ not recognized\navr-tern: language c++ not recognized\n",
       {"ld"},
       {"a.c"}},
      {{"-x", "none", "a.c", "-x", "assembler", "b.c"},
       0,
       "",
       {"front1", "as", "as", "ld"},
       {"$1.o", "$2.o"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(join(r.args));
    scratch s;
    for (const char* name : {"a.c", "b.c", "b.cc", "a.o", "b.o", "data.o", "data.bin"})
      s.write(name, std::string("contents of ") + name + "\n");
    run_result result = s.run(r.args);
    EXPECT_TRUE(ended_as(s, result, {.status = r.status, .err = r.err, .progs = r.progs}));
    std::vector<component_run> runs = s.log();
    if (runs.empty() || runs.back().prog != "ld")
      continue;
    argv_pattern p(s);
    EXPECT_TRUE(p.match(runs.back().argv, concat(concat({"%X/ld", "-m", "avr2", "%M/crts8515.o",
                                                         "-L%M", "-L%L", "-L%M"},
                                                        r.ld_inputs),
                                                 libs)));
  }
}

// A specs file naming the "gather2" linker that is not installed gets the plain linker.
TEST_F(LinkStage, LinkerNameFallsBackToTheInstalledLinker) {
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed);
    scratch s;
    if (installed)
      s.install_component("gather2");
    s.write("link.specs", "*linker:\ngather2\n");
    s.write("data.o", "object\n");
    run_result r = s.run({"-specs=link.specs", "data.o"});
    EXPECT_TRUE(ended_as(s, r, {.progs = strings{installed ? "gather2" : "ld"}}));
  }
}

}  // namespace
}  // namespace blackbox
