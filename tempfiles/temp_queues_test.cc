/*
 * Checks which names the two deletion queues hold and which files on disk survive each operation.
 * The tests create real files in a scratch directory, record them, run a deletion or clear, and
 * then look at both the lists and the file system. Each test has its own tempfile_state, while
 * verbose starts at 0 and is raised where a report, or its absence, matters.
 */
#include "tempfiles/temp_queues.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/diagnostics.h"
#include "support/test_support.h"

namespace tern {
namespace {

using testing::fd_capture;
using testing::scratch_dir;

using testing::exists;

// Copies the names from head to tail; since entries are pushed at the head, the newest comes
// first.
std::vector<std::string> names(const std::atomic<temp_file*>& queue) {
  std::vector<std::string> out;
  for (temp_file* entry = queue.load(); entry; entry = entry->next)
    out.push_back(entry->name);
  return out;
}

class TempQueues : public ::testing::Test {
protected:
  TempQueues() { diag.programname = "avr-tern"; }
  tempfile_state temps;
  diagnostics_state diag;
  input_identities inputs;
  int verbose = 0;
  scratch_dir dir;
};

// Names are compared as text, not as files: "//a.s" reaches the same file as "/a.s" and still gets
// its own entry. The repeated call for a adds nothing to either queue.
TEST_F(TempQueues, RecordsEachExactNameOncePerQueueNewestFirst) {
  std::string a = dir.file("a.s"), b = dir.file("b.o");
  record_temp_file(temps, a.c_str(), 1, 1);
  record_temp_file(temps, a.c_str(), 1, 1);
  record_temp_file(temps, b.c_str(), 1, 0);
  record_temp_file(temps, (dir.path() + "//a.s").c_str(), 0, 1);
  EXPECT_EQ((std::vector<std::string>{b, a}), names(temps.always_delete_queue));
  EXPECT_EQ((std::vector<std::string>{dir.path() + "//a.s", a}), names(temps.failure_delete_queue));
  // One private copy serves both queues.
  const char* on_always = temps.always_delete_queue.load()->next->name;
  // The entry after each head is a: the always queue is b, a and the failure queue is "//a.s", a.
  const char* on_failure = temps.failure_delete_queue.load()->next->name;
  EXPECT_EQ(on_always, on_failure);
  EXPECT_NE(a.c_str(), on_always);
}

// Clearing the failure queue stands for an input that compiled. out.o was on that queue alone and
// stays, while both.o is still on the always queue and goes with tmp.s.
TEST_F(TempQueues, FailureOnlyOutputSurvivesASuccessfulInput) {
  std::string output = dir.make_file("out.o"), temp = dir.make_file("tmp.s");
  std::string both = dir.make_file("both.o");
  record_temp_file(temps, output.c_str(), 0, 1);
  record_temp_file(temps, temp.c_str(), 1, 0);
  record_temp_file(temps, both.c_str(), 1, 1);
  clear_failure_queue(temps);
  EXPECT_TRUE(names(temps.failure_delete_queue).empty());
  EXPECT_TRUE(exists(output));
  delete_temp_files(temps, diag, verbose);
  EXPECT_TRUE(exists(output));
  EXPECT_FALSE(exists(temp));
  EXPECT_FALSE(exists(both));
  EXPECT_TRUE(names(temps.always_delete_queue).empty());
}

TEST_F(TempQueues, FailureQueueDeletesAndKeepsItsEntries) {
  verbose = 1;
  std::string output = dir.make_file("out.o");
  record_temp_file(temps, output.c_str(), 0, 1);
  fd_capture err(2);
  delete_failure_queue(temps, inputs, diag, verbose);
  EXPECT_FALSE(exists(output));
  // The file is gone, so lstat fails and unlink is never reached; that is why even verbose mode
  // prints nothing.
  delete_failure_queue(temps, inputs, diag, verbose);  // nothing left to delete, nothing to say
  EXPECT_EQ("", err.text());
  EXPECT_EQ(std::vector<std::string>{output}, names(temps.failure_delete_queue));
}

// The input is recorded by device and inode, and the queue names it with an extra "/./". A
// comparison of spellings would miss the match and delete the user's source.
TEST_F(TempQueues, FailureQueueLeavesInputsAlone) {
  std::string input = dir.make_file("x.c"), output = dir.make_file("x.o");
  struct stat st;
  ASSERT_EQ(0, stat(input.c_str(), &st));
  inputs.push_back({st.st_dev, st.st_ino, input.c_str()});
  record_temp_file(temps, (dir.path() + "/./x.c").c_str(), 0, 1);
  record_temp_file(temps, output.c_str(), 0, 1);
  delete_failure_queue(temps, inputs, diag, verbose);
  EXPECT_EQ("x", testing::read_file(input));
  EXPECT_FALSE(exists(output));
}

TEST_F(TempQueues, DeletesOnlyRegularFilesAndReportsOnlyWhenVerbose) {
  std::string subdir = dir.file("sub.o");
  mkdir(subdir.c_str(), 0700);
  std::string link = dir.file("link.o");
  // The link leads to a directory, so it must stay whether or not the check follows links;
  // file_link below is the case that tells lstat from stat.
  symlink(subdir.c_str(), link.c_str());
  // A link to a regular file stays, and so does the file it names.
  std::string target = dir.make_file("target.o");
  std::string file_link = dir.file("file-link.o");
  symlink(target.c_str(), file_link.c_str());
  std::string fifo = dir.file("fifo.o");
  mkfifo(fifo.c_str(), 0600);
  // A private copy of the null device (only the superuser can make one).
  std::string device = dir.file("null.o");
  // Without the privilege mknod fails, and the device case is left out instead of failing the
  // test.
  bool have_device = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  // A regular file that even a privileged user cannot remove.
  const char* fixed = "/proc/version";
  std::string missing = dir.file("missing.o");
  std::vector<std::string> kept = {subdir, link, file_link, fifo};
  if (have_device)
    kept.push_back(device);
  // These go on both queues, so each must survive two deletion passes.
  for (const std::string& name : kept)
    record_temp_file(temps, name.c_str(), 1, 1);
  // One name fails at lstat and the other at unlink. They are on the always queue alone, so the
  // failure pass never meets them.
  for (const std::string& name : {missing, std::string(fixed)})
    record_temp_file(temps, name.c_str(), 1, 0);

  {
    // verbose is still 0 here, so the failed removal of the fixed file must stay silent.
    fd_capture err(2);
    delete_failure_queue(temps, inputs, diag, verbose);
    delete_temp_files(temps, diag, verbose);
    EXPECT_EQ("", err.text());
  }
  for (const std::string& name : kept) {
    struct stat st;
    EXPECT_EQ(0, lstat(name.c_str(), &st)) << name;
  }
  EXPECT_EQ("x", testing::read_file(target));

  verbose = 1;
  fd_capture err(2);
  // The file passes the regular-file test and unlink fails with EPERM, which gives the one
  // expected line. The directory is skipped before unlink and adds nothing to it.
  delete_if_ordinary(fixed, diag, verbose);
  delete_if_ordinary(subdir.c_str(), diag, verbose);
  EXPECT_EQ(std::string("avr-tern: /proc/version: ") + strerror(EPERM) + "\n", err.text());
}

}  // namespace
}  // namespace tern
