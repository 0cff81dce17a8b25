#include "components/common/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "components/common/files.h"

namespace tern::components {
namespace {

namespace fs = std::filesystem;

// A directory that stands for TMPDIR in one case.
struct temp_root {
  std::string dir;
  temp_root() {
    const char* tmp = getenv("TMPDIR");
    dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/process-test-XXXXXX";
    if (!mkdtemp(dir.data()))
      dir.clear();
  }
  ~temp_root() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  size_t entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
  }
};

// What the stand-in component does once its intermediate files exist.
enum class then { waits, runs_a_tool };

// The body of a stand-in component, in a forked process: it handles the stop signals, makes a
// scratch directory with a file in `tmpdir`, tells `ready` its pid, then blocks in the way
// `what` says. `marker` is written by the tool once it runs.
[[noreturn]] void component(const std::string& tmpdir, int ready, then what,
                            const std::string& marker) {
  setenv("TMPDIR", tmpdir.c_str(), 1);
  alarm(30);  // a stand-in that missed its signal must not outlive the test for long
  handle_stop_signals();
  {
    scratch_directory scratch;
    if (!scratch.make("probe"))
      _exit(2);
    std::ofstream(scratch.file("program.o")) << "partial";
    pid_t self = getpid();
    if (write(ready, &self, sizeof self) != sizeof self)
      _exit(2);
    if (what == then::waits) {
      for (;;)
        pause();
    }
    std::string why;
    run_child(
        {"sh", "-c",
         "echo $$ > " + marker + ".new && mv " + marker + ".new " + marker + " && exec sleep 60"},
        {}, why);
  }
  _exit(0);
}

// Waits until `path` holds a process id, and returns it; 0 after 10 seconds.
pid_t wait_for_pid_file(const std::string& path) {
  for (int i = 0; i < 1000; i++) {
    std::ifstream in(path);
    pid_t pid = 0;
    if (in >> pid)
      return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// True when `pid` is gone (or a zombie nobody here may wait for) within 5 seconds.
bool ends_soon(pid_t pid) {
  for (int i = 0; i < 500; i++) {
    if (kill(pid, 0) != 0)
      return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    stat >> field >> field >> field;
    if (field == "Z")
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Every stop signal, whether or not a tool runs, ends the component by that signal with its
// intermediate files gone, and a tool it ran is ended too.
TEST(StopSignals, EndTheComponentWithoutItsTemporaries) {
  struct row {
    int sig;
    then what;
  } rows[] = {
      {SIGINT, then::waits},       {SIGTERM, then::waits},       {SIGHUP, then::waits},
      {SIGQUIT, then::waits},      {SIGINT, then::runs_a_tool},  {SIGTERM, then::runs_a_tool},
      {SIGHUP, then::runs_a_tool}, {SIGQUIT, then::runs_a_tool},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(strsignal(r.sig)) +
                 (r.what == then::waits ? " while waiting" : " while a tool runs"));
    temp_root tmp;
    temp_root markers;
    std::string marker = markers.dir + "/tool";
    int ready[2];
    ASSERT_EQ(0, pipe(ready));
    pid_t pid = fork();
    if (pid == 0) {
      close(ready[0]);
      component(tmp.dir, ready[1], r.what, marker);
    }
    close(ready[1]);
    pid_t reported = 0;
    ASSERT_EQ(static_cast<ssize_t>(sizeof reported), read(ready[0], &reported, sizeof reported));
    close(ready[0]);
    pid_t tool = 0;
    if (r.what == then::runs_a_tool)
      ASSERT_NE(0, tool = wait_for_pid_file(marker));
    EXPECT_EQ(1u, tmp.entries());
    kill(pid, r.sig);
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == r.sig) << status;
    EXPECT_EQ(0u, tmp.entries());
    if (tool)
      EXPECT_TRUE(ends_soon(tool)) << "the tool still runs";
  }
}

// A component whose parent is killed outright ends by itself, removing its files, rather than
// run on as an orphan.
TEST(StopSignals, ComponentEndsWithItsParent) {
  temp_root tmp;
  int ready[2];
  ASSERT_EQ(0, pipe(ready));
  pid_t parent = fork();
  if (parent == 0) {
    if (fork() == 0)
      component(tmp.dir, ready[1], then::waits, "");
    for (;;)
      pause();
  }
  close(ready[1]);
  pid_t child = 0;
  ASSERT_EQ(static_cast<ssize_t>(sizeof child), read(ready[0], &child, sizeof child));
  close(ready[0]);
  EXPECT_EQ(1u, tmp.entries());
  kill(parent, SIGKILL);
  ASSERT_EQ(parent, waitpid(parent, nullptr, 0));
  EXPECT_TRUE(ends_soon(child)) << "the component runs on as an orphan";
  EXPECT_EQ(0u, tmp.entries());
}

// The line about a child a signal ended: the signal by name and description, and for SIGXFSZ
// what the user can do; nothing for a child that exited, whatever its code.
TEST(SignalEndText, NamesTheSignalAndOnlyASignal) {
  struct row {
    int rc;
    const char* expected;
  } rows[] = {
      {128 + SIGSEGV, "compiling 'x.c' ended by signal SIGSEGV (Segmentation fault)"},
      {128 + SIGKILL, "compiling 'x.c' ended by signal SIGKILL (Killed)"},
      {128 + SIGXFSZ, "compiling 'x.c' ended by signal SIGXFSZ (File size limit exceeded): an "
                      "output file grew beyond the file size limit (ulimit -f)"},
      {0, ""},
      {1, ""},
      {128, ""},
      {255, ""},
  };
  for (const row& r : rows)
    EXPECT_EQ(r.expected, signal_end_text(r.rc, "compiling 'x.c'")) << r.rc;
}

// A signal ends a child that run_child starts, in a forked copy or as a program, and run_tool
// reports it; the status says which signal it was.
TEST(RunChild, ReportsTheSignalThatEndedAProgram) {
  std::string why;
  EXPECT_EQ(128 + SIGTERM, run_child({"sh", "-c", "kill -TERM $$"}, {}, why));
  EXPECT_EQ(3, run_child({"sh", "-c", "exit 3"}, {}, why));
  std::string err;
  child_io io;
  io.stderr_text = &err;
  testing::internal::CaptureStderr();
  EXPECT_EQ(128 + SIGABRT, run_tool({"sh", "-c", "kill -ABRT $$"}, io, "compiling 'y.c'"));
  EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find(
                                   "error: compiling 'y.c' ended by signal SIGABRT (Aborted)"));
}

}  // namespace
}  // namespace tern::components
