// Running the components: exit codes and the run's status, components killed by signals,
// times, descriptors, and the temporary files through success, failure, fatal errors and
// interrupts.
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/build_settings.h"
#include "tests/blackbox/harness.h"

namespace blackbox {
namespace {

using strings = std::vector<std::string>;

class Execution : public fixture {};

std::string internal_error(const std::string& what, const std::string& prog) {
  return "avr-tern: Internal error: " + what + " (program " + prog +
         ")\nPlease submit a full bug report.\nSee " + tern::bug_report_url +
         " for instructions.\n";
}

// Three inputs; the exit codes of their compilations decide the status, every input is still
// tried, and nothing is linked after a failure.
TEST_F(Execution, ExitCodesOfComponentsDecideTheStatus) {
  struct row {
    std::string variable, value;
    strings options;
    int status;
    strings progs;
  } rows[] = {
      {"FAKE_EXIT_front1", "b.c=2", {}, 1, {"front1", "as", "front1", "front1", "as"}},
      {"FAKE_EXIT_front1",
       "b.c=2",
       {"-pass-exit-codes"},
       2,
       {"front1", "as", "front1", "front1", "as"}},
      {"FAKE_EXIT_front1", "a.c=1,b.c=4,c.c=2", {}, 1, {"front1", "front1", "front1"}},
      {"FAKE_EXIT_front1",
       "a.c=1,b.c=4,c.c=2",
       {"-pass-exit-codes"},
       4,
       {"front1", "front1", "front1"}},
      // An exit code of 3 is an ordinary failure on this host.
      {"FAKE_EXIT_ld",
       "3",
       {"-pass-exit-codes"},
       3,
       {"front1", "as", "front1", "as", "front1", "as", "ld"}},
      {"FAKE_EXIT_as",
       "255",
       {"-pass-exit-codes"},
       255,
       {"front1", "as", "front1", "as", "front1", "as"}},
      {"FAKE_EXIT_ld", "0", {}, 0, {"front1", "as", "front1", "as", "front1", "as", "ld"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.variable + "=" + r.value + " " + join(r.options));
    scratch s;
    for (const char* name : {"a.c", "b.c", "c.c"})
      s.write(name, "int x;\n");
    run_result result =
        s.run(concat(r.options, {"a.c", "b.c", "c.c"}), {.env = {{r.variable, r.value}}});
    EXPECT_TRUE(ended_as(s, result, {.status = r.status, .progs = r.progs}));
  }
}

// The outputs of an input whose compilation fails are deleted; those of the others stay.
TEST_F(Execution, FailedInputLosesItsOutputs) {
  for (const char* name : {"a.c", "b.c"})
    sc.write(name, "int x;\n");
  run_result r = sc.run({"-c", "a.c", "b.c"}, {.env = {{"FAKE_EXIT_as", "b.o=1"}}});
  EXPECT_TRUE(ended_as(sc, r, {.status = 1, .work = strings{"a.c", "a.o", "b.c"}}));
}

// The failure queue removes regular files only: an output named by a symbolic link or a
// device node survives the failed input, and so does the file the link names.
TEST_F(Execution, FailedInputKeepsWhatIsNoRegularFile) {
  struct row {
    const char* what;
    std::function<bool(scratch&)> make;  // makes "out.o"; false when it cannot be made here
    bool is_link;
  } rows[] = {
      {"symbolic link",
       [](scratch& s) {
         s.write("target.o", "someone's\n");
         return symlink("target.o", (s.work() / "out.o").c_str()) == 0;
       },
       true},
      {"private null device",
       [](scratch& s) {
         return mknod((s.work() / "out.o").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
       },
       false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    scratch s;
    s.write("x.c", "int x;\n");
    if (!r.make(s)) {
      EXPECT_NE(0u, geteuid());
      continue;  // a device node needs the superuser
    }
    run_result result = s.run({"-c", "-o", "out.o", "x.c"}, {.env = {{"FAKE_EXIT_as", "1"}}});
    EXPECT_TRUE(ended_as(s, result, {.status = 1}));
    struct stat st;
    ASSERT_EQ(0, lstat((s.work() / "out.o").c_str(), &st));
    EXPECT_EQ(r.is_link, S_ISLNK(st.st_mode));
    EXPECT_EQ(!r.is_link, S_ISCHR(st.st_mode));
  }
}

// A component killed by a signal ends the run, and what it (or a partner of its pipeline)
// wrote is gone: the fake components write their output before they die.
TEST_F(Execution, ComponentKilledBySignalIsAnInternalError) {
  struct row {
    std::string prog;
    int sig;
    std::string text;
    strings progs;
    strings args = {"-o", "x.elf", "x.c"};
  } rows[] = {
      {"front1", SIGSEGV, "Segmentation fault", {"front1"}},
      {"as", SIGABRT, "Aborted", {"front1", "as"}},
      {"ld", SIGKILL, "Killed", {"front1", "as", "ld"}},
      {"front1", SIGILL, "Illegal instruction", {"front1"}},
      {"as", SIGSEGV, "Segmentation fault", {"front1", "as"}, {"-c", "-o", "x.o", "x.c"}},
      {"front1", SIGSEGV, "Segmentation fault", {"front1"}, {"-S", "x.c"}},
      // The assembler finishes an object from what the dead compiler proper had written.
      {"front1", SIGABRT, "Aborted", {}, {"-pipe", "-c", "x.c"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.prog + " " + r.text + " " + join(r.args));
    scratch s;
    s.write("x.c", "int x;\n");
    run_result result = s.run(r.args, {.env = {{"FAKE_SIGNAL_" + r.prog, std::to_string(r.sig)}}});
    EXPECT_TRUE(ended_as(s, result,
                         {.status = 1,
                          .err = internal_error(r.text, r.prog),
                          .progs = r.progs.empty() ? std::nullopt : std::optional(r.progs),
                          .work = strings{"x.c"}}));
  }
}

TEST_F(Execution, TimeReportsEachComponent) {
  sc.write("x.c", "int x;\n");
  run_result r = sc.run(
      {"-time", "-o", "x.elf", "x.c"},
      {.env = {{"FAKE_BUSY_front1", "150"}, {"FAKE_BUSY_as", "150"}, {"FAKE_BUSY_ld", "150"}}});
  EXPECT_TRUE(ended_as(sc, r, {.err = std::nullopt}));
  strings lines = r.err_lines();
  ASSERT_EQ(3u, lines.size()) << r.err;
  const char* names[] = {"front1", "as", "ld"};
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(
        full_match(lines[i], std::string("# ") + names[i] + " [0-9]+\\.[0-9]{2} [0-9]+\\.[0-9]{2}"))
        << lines[i];
}

// Every component holds exactly the descriptors it was given: its three standard streams.
TEST_F(Execution, ComponentsHoldNoOtherDescriptors) {
  for (strings extra : {strings{}, strings{"-pipe"}}) {
    SCOPED_TRACE(join(extra));
    scratch s;
    s.write("x.c", "int x;\n");
    s.write("y.S", "nop\n");
    run_result r = s.run(concat(extra, {"-o", "x.elf", "x.c", "y.S"}));
    EXPECT_TRUE(ended_as(s, r, {}));
    std::vector<component_run> runs = s.log();
    EXPECT_EQ(5u, runs.size());
    for (const component_run& run : runs)
      EXPECT_EQ(strings{}, run.fds) << run.prog;
  }
}

// Temporary files are private and uniquely named while a component runs, and gone whatever
// way the run ends; an interrupt also takes the outputs of the input being compiled.
TEST_F(Execution, TemporariesWhileRunningAndAfterAnInterrupt) {
  struct row {
    std::string prog;  // the component that is running when the signal comes
    int sig;
    strings args;
    strings temps;  // suffixes of the temporaries that exist meanwhile
    strings work;   // the working directory afterwards
  } rows[] = {
      {"front1", SIGINT, {"-o", "x.elf", "x.c"}, {".s"}, {"x.c"}},
      {"as", SIGTERM, {"-o", "x.elf", "x.c"}, {".o", ".s"}, {"x.c"}},
      // What the linker began to write goes too.
      {"ld", SIGINT, {"-o", "x.elf", "x.c"}, {".o", ".s"}, {"x.c"}},
      {"as", SIGINT, {"-c", "-o", "x.o", "x.c"}, {".s"}, {"x.c"}},
      // Both commands of a pipeline run; only the assembler's output is a file.
      {"front1", SIGTERM, {"-pipe", "-o", "x.elf", "x.c"}, {".o"}, {"x.c"}},
      // A closed terminal and a quit end the run the same way.
      {"front1", SIGHUP, {"-o", "x.elf", "x.c"}, {".s"}, {"x.c"}},
      {"as", SIGHUP, {"-c", "-o", "x.o", "x.c"}, {".s"}, {"x.c"}},
      {"ld", SIGQUIT, {"-o", "x.elf", "x.c"}, {".o", ".s"}, {"x.c"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.prog + " " + std::to_string(r.sig) + " " + join(r.args));
    scratch s;
    s.write("x.c", "int x;\n");
    strings during;
    std::vector<mode_t> modes;
    auto interrupt = [&](pid_t driver) {
      if (!s.wait_for_run(r.prog))
        return;
      during = s.tmp_entries();
      for (const std::string& name : during) {
        struct stat st;
        modes.push_back(stat((s.tmp() / name).c_str(), &st) == 0 ? st.st_mode & 07777 : 0);
      }
      kill(driver, r.sig);
    };
    run_result result =
        s.run(r.args, {.env = {{"FAKE_SLEEP_" + r.prog, "60"}}, .while_running = interrupt});
    EXPECT_FALSE(result.exited) << testing::PrintToString(result);
    EXPECT_EQ(r.sig, result.term_signal);
    ASSERT_EQ(r.temps.size(), during.size()) << join(during);
    std::vector<std::string> suffixes;
    for (size_t i = 0; i < during.size(); ++i) {
      EXPECT_TRUE(full_match(during[i], "cc[A-Za-z0-9]{6}\\.[so]")) << during[i];
      EXPECT_EQ(0600u, modes[i]) << during[i];
      suffixes.push_back(during[i].substr(8));
    }
    std::sort(suffixes.begin(), suffixes.end());
    EXPECT_EQ(r.temps, suffixes);
    EXPECT_EQ(strings{}, s.tmp_entries());
    EXPECT_EQ(r.work, s.work_entries());
    // The component was stopped too: left running, it would write its output later.
    for (const component_run& run : s.runs_of(r.prog))
      EXPECT_TRUE(kill(run.pid, 0) == -1 && errno == ESRCH) << run.prog << " still runs";
  }
}

// A standard error whose reader has gone ("2>&1 | head -1") ends the driver by SIGPIPE at its
// first message, and the run's temporaries are deleted all the same.
TEST_F(Execution, ClosedStandardErrorLeavesNoTemporaries) {
  struct row {
    std::map<std::string, std::optional<std::string>> env;
  } rows[] = {
      // A failing link: the linker dies by the closed pipe, and the driver's report of that
      // meets it too.
      {{{"FAKE_STDERR_ld", "undefined reference to 'main'"}, {"FAKE_EXIT_ld", "1"}}},
      // The same in the assembler, before the link begins.
      {{{"FAKE_STDERR_as", "x.s: error"}, {"FAKE_EXIT_as", "1"}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.env));
    scratch s;
    s.write("x.c", "int x;\n");
    run_result result = s.run({"-o", "x.elf", "x.c"}, {.env = r.env, .stderr_reader_gone = true});
    EXPECT_FALSE(result.exited) << testing::PrintToString(result);
    EXPECT_EQ(SIGPIPE, result.term_signal);
    EXPECT_EQ(strings{}, s.tmp_entries());
    EXPECT_EQ(strings{"x.c"}, s.work_entries());
  }
}

// The link output of an earlier run stays when the run is interrupted before the linker
// starts: only what a component of this run began to write goes.
TEST_F(Execution, InterruptKeepsAnOutputNotYetBegun) {
  sc.write("x.c", "int x;\n");
  sc.write("x.elf", "an earlier image\n");
  auto interrupt = [&](pid_t driver) {
    if (sc.wait_for_run("front1"))
      kill(driver, SIGTERM);
  };
  run_result r = sc.run({"-o", "x.elf", "x.c"},
                        {.env = {{"FAKE_SLEEP_front1", "60"}}, .while_running = interrupt});
  EXPECT_EQ(SIGTERM, r.term_signal) << testing::PrintToString(r);
  EXPECT_EQ("an earlier image\n", read_file(sc.work() / "x.elf"));
  EXPECT_EQ(strings{}, sc.tmp_entries());
}

// A component that ignores the stop signal, or a program it started, is killed after a
// short grace, and the driver still ends by the signal with nothing left behind.
TEST_F(Execution, ComponentsThatIgnoreTheStopAreKilled) {
  struct row {
    std::string prog;
    int sig;
    std::map<std::string, std::optional<std::string>> env;
    strings args = {"-o", "x.elf", "x.c"};
  } rows[] = {
      {"front1", SIGTERM, {{"FAKE_IGNORE_front1", "15"}}},
      // The component and the child it started both ignore the signal.
      {"as",
       SIGINT,
       {{"FAKE_IGNORE_as", "2"}, {"FAKE_CHILD_as", "60"}},
       {"-c", "-o", "x.o", "x.c"}},
      // Both obey: the signal reaches the component's child too.
      {"ld", SIGHUP, {{"FAKE_CHILD_ld", "60"}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.prog + " " + std::to_string(r.sig));
    scratch s;
    s.write("x.c", "int x;\n");
    run_options options{.env = r.env};
    options.env["FAKE_SLEEP_" + r.prog] = "60";
    options.while_running = [&](pid_t driver) {
      if (s.wait_for_run(r.prog))
        kill(driver, r.sig);
    };
    options.timeout_seconds = 30;
    run_result result = s.run(r.args, options);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(r.sig, result.term_signal) << testing::PrintToString(result);
    std::vector<component_run> runs = s.runs_of(r.prog);
    ASSERT_EQ(1u, runs.size());
    EXPECT_FALSE(process_runs(runs[0].pid));
    // The driver has killed the component's group; the child, which is not the driver's to
    // wait for, may take a moment to be gone on a busy machine.
    if (runs[0].child)
      EXPECT_TRUE(process_ends_within(runs[0].child, 5000)) << "the component's child still runs";
    EXPECT_EQ(strings{}, s.tmp_entries());
    EXPECT_EQ(strings{"x.c"}, s.work_entries());
  }
}

// A driver whose parent ignores interrupts keeps ignoring them and finishes its work.
TEST_F(Execution, InterruptIgnoredByTheParentStaysIgnored) {
  sc.write("x.c", "int x;\n");
  auto interrupt = [&](pid_t driver) {
    if (sc.wait_for_run("front1"))
      kill(driver, SIGINT);
  };
  run_result r = sc.run({"-o", "x.elf", "x.c"}, {.env = {{"FAKE_SLEEP_front1", "0.5"}},
                                                 .ignored_signals = {SIGINT},
                                                 .while_running = interrupt});
  EXPECT_TRUE(ended_as(sc, r, {.progs = strings{"front1", "as", "ld"}}));
}

TEST_F(Execution, FailureInsideAPipeline) {
  for (const char* prog : {"front1", "as"}) {
    SCOPED_TRACE(prog);
    scratch s;
    s.write("x.c", "int x;\n");
    run_result r =
        s.run({"-pipe", "-o", "x.elf", "x.c"}, {.env = {{std::string("FAKE_EXIT_") + prog, "1"}}});
    EXPECT_TRUE(
        ended_as(s, r, {.status = 1, .progs = strings{"front1", "as"}, .work = strings{"x.c"}}));
  }
}

// A component the installation lacks ends the run with a message that names it.
TEST_F(Execution, MissingComponent) {
  struct row {
    std::string missing;
    strings options;
    std::optional<strings> progs;  // unchecked when the order of events is open
  } rows[] = {
      {"front1", {}, strings{}},
      {"as", {}, strings{"front1"}},
      {"ld", {}, strings{"front1", "as"}},
      // The compiler proper has started when its partner fails to.
      {"as", {"-pipe"}, std::nullopt},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.missing + " " + join(r.options));
    scratch s;
    s.remove_component(r.missing);
    s.write("x.c", "int x;\n");
    run_result result = s.run(concat(r.options, {"-o", "x.elf", "x.c"}));
    EXPECT_TRUE(ended_as(
        s, result, {.status = 1, .err = std::nullopt, .progs = r.progs, .work = strings{"x.c"}}));
    strings lines = result.err_lines();
    ASSERT_EQ(1u, lines.size()) << result.err;
    EXPECT_EQ(0u, lines[0].rfind("avr-tern: ", 0)) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("'" + r.missing + "'")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("No such file or directory")) << lines[0];
  }
}

// A component the installation lacks but the host's PATH has is run, after one line that
// says where it comes from; one found along the search list needs no word.
TEST_F(Execution, ComponentFromTheHostPathIsNamed) {
  struct row {
    std::string missing;
    bool on_compiler_path;  // found through COMPILER_PATH instead
  } rows[] = {{"front1", false}, {"as", false}, {"ld", false}, {"as", true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.missing + (r.on_compiler_path ? " on COMPILER_PATH" : ""));
    scratch s;
    s.remove_component(r.missing);
    fs::path host = s.dir() / "host-bin";
    s.install_component(r.missing, host);
    s.write("x.c", "int x;\n");
    run_options options;
    options.env[r.on_compiler_path ? "COMPILER_PATH" : "PATH"] = host.string();
    run_result result = s.run({"-o", "x.elf", "x.c"}, options);
    const std::string warning = "avr-tern: warning: the installation has no '" + r.missing +
                                "'; running '" + (host / r.missing).string() + "' from PATH\n";
    EXPECT_TRUE(ended_as(
        s, result,
        {.err = r.on_compiler_path ? "" : warning, .progs = strings{"front1", "as", "ld"}}));
  }
}

// The temporary directory is TMPDIR, TMP, TEMP or the host's, whichever is usable first.
TEST_F(Execution, TemporaryDirectoryChoice) {
  struct row {
    const char* name;
    std::function<void(scratch&, run_options&)> setup;
    std::string dir;  // relative to the scratch directory; absolute when it begins with "/"
    bool needs_non_root;
  } rows[] = {
      {"TMPDIR missing, TMP used",
       [](scratch& s, run_options& o) {
         o.env["TMPDIR"] = (s.dir() / "nosuch").string();
         o.env["TMP"] = (s.dir() / "tmp2").string();
       },
       "tmp2", false},
      {"TMPDIR a regular file, TEMP used",
       [](scratch& s, run_options& o) {
         s.write(s.dir() / "plain", "not a directory\n");
         o.env["TMPDIR"] = (s.dir() / "plain").string();
         o.env["TEMP"] = (s.dir() / "tmp2").string();
       },
       "tmp2", false},
      {"TMPDIR set but empty, TMP used",
       [](scratch& s, run_options& o) {
         o.env["TMPDIR"] = "";
         o.env["TMP"] = (s.dir() / "tmp2").string();
       },
       "tmp2", false},
      {"TMPDIR not writable, TMP used",
       [](scratch& s, run_options& o) {
         fs::create_directories(s.dir() / "ro");
         fs::permissions(s.dir() / "ro", fs::perms(0555));
         o.env["TMPDIR"] = (s.dir() / "ro").string();
         o.env["TMP"] = (s.dir() / "tmp2").string();
       },
       "tmp2", true},
      {"TMPDIR with a final separator",
       [](scratch& s, run_options& o) { o.env["TMPDIR"] = s.tmp().string() + "/"; }, "tmp/", false},
      {"nothing set: the host's directory",
       [](scratch&, run_options& o) { o.env["TMPDIR"] = std::nullopt; }, "/tmp", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.needs_non_root && geteuid() == 0)
      continue;  // permissions do not bind the superuser
    scratch s;
    fs::create_directories(s.dir() / "tmp2");
    s.write("x.c", "int x;\n");
    run_options options;
    r.setup(s, options);
    run_result result = s.run({"-o", "x.elf", "x.c"}, options);
    EXPECT_TRUE(ended_as(s, result, {}));
    std::vector<component_run> front1 = s.runs_of("front1");
    ASSERT_EQ(1u, front1.size());
    std::string temp = front1[0].output_arg();
    fs::path dir = r.dir[0] == '/' ? fs::path(r.dir) : s.dir() / r.dir;
    EXPECT_TRUE(full_match(temp, temp_name_regex(dir.string(), ".s"))) << temp;
    EXPECT_FALSE(path_exists(temp));
    for (const std::string& entry : {"tmp2", "tmp", "ro"})
      if (fs::is_directory(s.dir() / entry))
        EXPECT_EQ(strings{}, dir_entries(s.dir() / entry)) << entry;
  }
}

// A directory that passes the access check but takes no new file (as the superuser sees a
// kernel directory): the run stops with a message naming it, before any component runs.
TEST_F(Execution, TemporaryDirectoryWhereNothingCanBeCreated) {
  const char* dir = "/sys/kernel";
  if (access(dir, R_OK | W_OK | X_OK) != 0)
    GTEST_SKIP() << dir << " is not offered as a temporary directory here";
  sc.write("x.c", "int x;\n");
  run_result r = sc.run({"-o", "x.elf", "x.c"}, {.env = {{"TMPDIR", dir}}});
  EXPECT_TRUE(ended_as(
      sc, r, {.status = 1, .err = std::nullopt, .progs = strings{}, .work = strings{"x.c"}}));
  strings lines = r.err_lines();
  ASSERT_EQ(1u, lines.size()) << r.err;
  EXPECT_EQ(0u, lines[0].rfind("avr-tern: ", 0));
  EXPECT_NE(std::string::npos, lines[0].find(dir)) << lines[0];
}

}  // namespace
}  // namespace blackbox
