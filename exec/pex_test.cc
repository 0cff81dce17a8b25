/*
 * Drives the pipeline runner with real shells and small programs, and checks the data passed, the
 * status words, the times and the descriptors left open. A test makes a pipeline with pex_init,
 * starts commands through run(), the last one with PEX_LAST, and then fetches results, which waits
 * for the children. pex_ptr frees the pipeline at the end of its scope, so checks of what pex_free
 * does come after a reset or a closing brace. Descriptor leaks are found by comparing the set of
 * open descriptors before and after. The last test calls the host's pipe operation directly.
 */
#include "exec/pex.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exec/pex_host.h"
#include "support/test_support.h"

namespace tern {
namespace {

using testing::open_descriptors;
using testing::read_file;
using testing::scratch_dir;

// An argument vector with storage of its own.
class words {
public:
  words(std::initializer_list<std::string> list) : storage_(list) {
    // The pointers refer to this object's own strings, so objects are built in place and passed by
    // reference, not copied.
    for (std::string& word : storage_)
      pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
  }
  const char* program() const { return pointers_[0]; }
  char* const* argv() const { return pointers_.data(); }

private:
  std::vector<std::string> storage_;
  std::vector<char*> pointers_;
};

// The first word serves both as the file to start and as argv[0]. A temporary will do for command,
// since the start is over when pex_run returns.
const char* run(pex_obj* obj, int flags, const words& command, int* err) {
  return pex_run(obj, flags, command.program(), command.argv(), err);
}

std::set<int> listed_descriptors(const std::string& listing) {
  std::set<int> fds;
  std::istringstream in(listing);
  // Stops at the end of the listing or at the first word that is not a number.
  for (int fd; in >> fd;)
    fds.insert(fd);
  return fds;
}

TEST(PexRunner, PipelineCarriesDataAndDriverKeepsOnlyNextInput) {
  scratch_dir dir;
  std::string out = dir.file("out");
  std::set<int> before = open_descriptors();
  pex_ptr pex(pex_init(PEX_USE_PIPES));
  int err = -1;
  ASSERT_EQ(nullptr, run(pex.get(), 0, {"/bin/sh", "-c", "printf 'one\\ntwo\\n'"}, &err));
  EXPECT_EQ(0, err);
  std::set<int> with_read_end = before;
  // The write end was closed when the start returned; if the driver kept it, the next command
  // would never see the end of its input.
  with_read_end.insert(pex->next_input);
  EXPECT_EQ(with_read_end, open_descriptors());
  ASSERT_EQ(nullptr, run(pex.get(), 0, {"/bin/cat"}, &err));
  ASSERT_EQ(nullptr, run(pex.get(), PEX_LAST, {"/bin/sh", "-c", "tr a-z A-Z > \"$0\"", out}, &err));
  // PEX_LAST sets -1, which marks the pipeline as complete.
  EXPECT_EQ(-1, pex->next_input);
  EXPECT_EQ(before, open_descriptors());
  EXPECT_EQ(3, pex->count);

  int status[3] = {-1, -1, -1};
  ASSERT_EQ(1, pex_get_status(pex.get(), 3, status));
  EXPECT_EQ(0, status[0]);
  EXPECT_EQ(0, status[1]);
  EXPECT_EQ(0, status[2]);
  EXPECT_EQ("ONE\nTWO\n", read_file(out));
}

TEST(PexRunner, ChildrenHoldOnlyTheDescriptorsTheyAreGiven) {
  scratch_dir dir;
  // Descriptors of the test process without close-on-exec reach every child, so they are expected
  // besides the pipe ends.
  std::set<int> inherited = testing::inheritable_descriptors();
  // Each shell lists its own descriptors as the kernel handed them over (a
  // redirection in the shell would add descriptors of its own).
  const char* list = "find /proc/$$/fd -mindepth 1 -fprintf \"$0\" '%f\\n'";
  pex_ptr pex(pex_init(PEX_USE_PIPES));
  int err;
  ASSERT_EQ(nullptr,
            run(pex.get(), 0, {"/bin/sh", "-c", std::string(list) + "; echo x", dir.file("first")},
                &err));
  ASSERT_EQ(nullptr,
            run(pex.get(), 0,
                {"/bin/sh", "-c", std::string(list) + "; exec cat", dir.file("middle")}, &err));
  ASSERT_EQ(nullptr,
            run(pex.get(), PEX_LAST,
                {"/bin/sh", "-c", std::string(list) + "; cat > /dev/null", dir.file("last")},
                &err));
  int status[3];
  // Waiting also ensures that the listings are complete before they are read.
  ASSERT_EQ(1, pex_get_status(pex.get(), 3, status));

  struct {
    const char* file;
    std::initializer_list<int> pipe_ends;
  } cases[] = {{"first", {1}}, {"middle", {0, 1}}, {"last", {0}}};
  for (const auto& c : cases) {
    std::set<int> expected = inherited;
    // A set ignores duplicates, so this matters only if the test itself was started without
    // descriptor 0 or 1.
    expected.insert(c.pipe_ends);
    EXPECT_EQ(expected, listed_descriptors(read_file(dir.file(c.file)))) << c.file;
  }
}

TEST(PexRunner, StatusWordsAreTheHostsAndPaddedWithZero) {
  pex_ptr pex(pex_init(PEX_USE_PIPES));
  int err;
  ASSERT_EQ(nullptr, run(pex.get(), 0, {"/bin/sh", "-c", "exit 3"}, &err));
  ASSERT_EQ(nullptr, run(pex.get(), 0, {"/bin/sh", "-c", "ulimit -c 0; kill -SEGV $$"}, &err));
  ASSERT_EQ(nullptr, run(pex.get(), PEX_LAST, {"/bin/sh", "-c", "cat > /dev/null"}, &err));
  // Five words are asked of three children; starting from -1 shows that the two zeros at the end
  // were really written.
  int status[5] = {-1, -1, -1, -1, -1};
  ASSERT_EQ(1, pex_get_status(pex.get(), 5, status));
  // An exit code sits in the second byte of the status word: 3 becomes 768.
  EXPECT_EQ(3 << 8, status[0]);  // exit code 3 is an ordinary failure here
  // The low seven bits hold the signal; the mask drops the core dump bit above them.
  EXPECT_EQ(SIGSEGV, status[1] & 0x7f);
  EXPECT_EQ(0, status[2]);
  EXPECT_EQ(0, status[3]);
  EXPECT_EQ(0, status[4]);

  int first;  // a second fetch copies without waiting again
  ASSERT_EQ(1, pex_get_status(pex.get(), 1, &first));
  EXPECT_EQ(3 << 8, first);
}

TEST(PexRunner, StartsPathsSearchedNamesAndScripts) {
  scratch_dir dir;
  std::string script = dir.file("script");
  {
    // The inner scope closes the script before it is started, as a file open for writing cannot be
    // executed.
    std::ofstream out(script);
    out << "#!/bin/sh\nexit 5\n";
  }
  chmod(script.c_str(), 0755);

  // A plain name needs PEX_SEARCH to be looked up along PATH; the script is started through its
  // "#!" line.
  struct {
    words command;
    int flags;
    int status;
  } cases[] = {
      {{"/bin/true"}, 0, 0},
      {{"sh", "-c", "exit 7"}, PEX_SEARCH, 7 << 8},
      {{script}, 0, 5 << 8},
  };
  for (const auto& c : cases) {
    // Each case needs a new pipeline, because PEX_LAST lets nothing follow.
    pex_ptr pex(pex_init(PEX_USE_PIPES));
    int err;
    ASSERT_EQ(nullptr, run(pex.get(), c.flags | PEX_LAST, c.command, &err)) << c.command.program();
    int status = -1;
    ASSERT_EQ(1, pex_get_status(pex.get(), 1, &status));
    EXPECT_EQ(c.status, status) << c.command.program();
  }
}

TEST(PexRunner, TimesOnlyWhenRecorded) {
  {
    pex_ptr pex(pex_init(PEX_USE_PIPES));
    int err;
    ASSERT_EQ(nullptr, run(pex.get(), PEX_LAST, {"/bin/true"}, &err));
    pex_time time[1];
    // The children are waited for before the missing times are reported, and their status can
    // still be fetched afterwards.
    EXPECT_EQ(0, pex_get_times(pex.get(), 1, time));
    int status = -1;
    EXPECT_EQ(1, pex_get_status(pex.get(), 1, &status));
    EXPECT_EQ(0, status);
  }
  {
    pex_ptr pex(pex_init(PEX_USE_PIPES | PEX_RECORD_TIMES));
    int err;
    // Enough work for the user time to be above zero.
    const char* busy = "i=0; while [ $i -lt 100000 ]; do i=$((i+1)); done";
    ASSERT_EQ(nullptr, run(pex.get(), PEX_LAST, {"/bin/sh", "-c", busy}, &err));
    pex_time time[2];
    // Filled with ones, so the zeros expected in time[1] must come from the padding.
    memset(time, 0xff, sizeof time);
    ASSERT_EQ(1, pex_get_times(pex.get(), 2, time));
    EXPECT_GT(time[0].user_seconds * 1000000ull + time[0].user_microseconds, 0u);
    EXPECT_LT(time[0].user_microseconds, 1000000u);
    EXPECT_LT(time[0].system_microseconds, 1000000u);
    EXPECT_EQ(0u, time[1].user_seconds | time[1].user_microseconds | time[1].system_seconds |
                      time[1].system_microseconds);
  }
}

TEST(PexRunner, StartFailuresLeaveNoDescriptorAndFreeWaits) {
  std::set<int> before = open_descriptors();
  int err = 0;
  {
    // The missing program comes last: the pipe before it is closed with it.
    pex_ptr pex(pex_init(PEX_USE_PIPES));
    ASSERT_EQ(nullptr, run(pex.get(), 0, {"/bin/sh", "-c", "echo data"}, &err));
    // Kept here because the reset below deletes the object that holds it.
    long started = pex->children[0];
    EXPECT_STREQ("posix_spawn", run(pex.get(), PEX_LAST, {"/nonexistent/front1"}, &err));
    EXPECT_EQ(ENOENT, err);
    // The read end went to the failed start, which closes what it is handed even when no child
    // results.
    EXPECT_EQ(before, open_descriptors());
    EXPECT_STREQ("pipeline already complete", run(pex.get(), PEX_LAST, {"/bin/true"}, &err));
    // pex_run clears err on entry, so the ENOENT of the failed start is gone.
    EXPECT_EQ(0, err);
    // The failed start was not added to children, and next_input is -1, so freeing closes nothing
    // and waits for one child.
    pex.reset();
    // The child was waited for even though no status was asked for.
    EXPECT_EQ(-1, waitpid(static_cast<pid_t>(started), nullptr, WNOHANG));
    // ECHILD means the process is no longer a child of this one: its status has already been
    // collected.
    EXPECT_EQ(ECHILD, errno);
  }
  {
    // A first command that cannot start leaves only the read end it was to feed.
    pex_ptr pex(pex_init(PEX_USE_PIPES));
    EXPECT_STREQ("posix_spawnp", run(pex.get(), PEX_SEARCH, {"no-such-program-here"}, &err));
    EXPECT_EQ(ENOENT, err);
    std::set<int> with_read_end = before;
    // The pipe was made before the start failed, and its read end stays in next_input until
    // pex_free closes it.
    with_read_end.insert(pex->next_input);
    EXPECT_EQ(with_read_end, open_descriptors());
  }
  EXPECT_EQ(before, open_descriptors());
}

TEST(PexHost, PipeEndsAreCloseOnExecAndAboveStandardDescriptors) {
  // A driver started with its standard input closed.
  int saved = dup(0);
  ASSERT_GE(saved, 0);
  // Descriptor 0 is now the lowest free one, so the new pipe's read end lands there first and has
  // to be moved.
  close(0);
  int fds[2];
  int result = host_pex_funcs().pipe(nullptr, fds, 0);
  // Tested before standard input is restored: moving the pipe end must also have closed its old
  // slot.
  bool zero_free = fcntl(0, F_GETFD) < 0;
  // Restored before the assertions, since a failing ASSERT leaves the test at once and later tests
  // would run without standard input.
  dup2(saved, 0);
  close(saved);
  ASSERT_EQ(0, result);
  EXPECT_TRUE(zero_free);
  for (int fd : fds) {
    EXPECT_GT(fd, 2);
    // A plain dup would lose the flag when an end is moved, and other children would then inherit
    // it.
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    close(fd);
  }
}

}  // namespace
}  // namespace tern
