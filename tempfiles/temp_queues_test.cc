#include "tempfiles/temp_queues.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "driver/context.h"
#include "support/diagnostics.h"
#include "support/test_support.h"

namespace tern {
namespace {

using testing::fd_capture;
using testing::scratch_dir;

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string make_file(const scratch_dir& dir, const std::string& name) {
  std::string path = dir.file(name);
  std::ofstream(path) << "x";
  return path;
}

std::vector<std::string> names(const std::atomic<temp_file*>& queue) {
  std::vector<std::string> out;
  for (temp_file* entry = queue.load(); entry; entry = entry->next)
    out.push_back(entry->name);
  return out;
}

class TempQueues : public ::testing::Test {
protected:
  TempQueues() { ctx.diag.programname = "avr-tern"; }
  driver_context ctx;
  scratch_dir dir;
};

TEST_F(TempQueues, RecordsEachExactNameOncePerQueueNewestFirst) {
  std::string a = dir.file("a.s"), b = dir.file("b.o");
  record_temp_file(ctx, a.c_str(), 1, 1);
  record_temp_file(ctx, a.c_str(), 1, 1);
  record_temp_file(ctx, b.c_str(), 1, 0);
  record_temp_file(ctx, (dir.path() + "//a.s").c_str(), 0, 1);
  EXPECT_EQ((std::vector<std::string>{b, a}), names(ctx.temps.always_delete_queue));
  EXPECT_EQ((std::vector<std::string>{dir.path() + "//a.s", a}),
            names(ctx.temps.failure_delete_queue));
  // One private copy serves both queues.
  const char* on_always = ctx.temps.always_delete_queue.load()->next->name;
  const char* on_failure = ctx.temps.failure_delete_queue.load()->next->name;
  EXPECT_EQ(on_always, on_failure);
  EXPECT_NE(a.c_str(), on_always);
}

TEST_F(TempQueues, FailureOnlyOutputSurvivesASuccessfulInput) {
  std::string output = make_file(dir, "out.o"), temp = make_file(dir, "tmp.s");
  std::string both = make_file(dir, "both.o");
  record_temp_file(ctx, output.c_str(), 0, 1);
  record_temp_file(ctx, temp.c_str(), 1, 0);
  record_temp_file(ctx, both.c_str(), 1, 1);
  clear_failure_queue(ctx);
  EXPECT_TRUE(names(ctx.temps.failure_delete_queue).empty());
  EXPECT_TRUE(exists(output));
  delete_temp_files(ctx);
  EXPECT_TRUE(exists(output));
  EXPECT_FALSE(exists(temp));
  EXPECT_FALSE(exists(both));
  EXPECT_TRUE(names(ctx.temps.always_delete_queue).empty());
}

TEST_F(TempQueues, FailureQueueDeletesAndKeepsItsEntries) {
  ctx.opts.verbose_flag = 1;
  std::string output = make_file(dir, "out.o");
  record_temp_file(ctx, output.c_str(), 0, 1);
  fd_capture err(2);
  delete_failure_queue(ctx);
  EXPECT_FALSE(exists(output));
  delete_failure_queue(ctx);  // nothing left to delete, nothing to say
  EXPECT_EQ("", err.text());
  EXPECT_EQ(std::vector<std::string>{output}, names(ctx.temps.failure_delete_queue));
}

TEST_F(TempQueues, DeletesOnlyRegularFilesAndReportsOnlyWhenVerbose) {
  std::string subdir = dir.file("sub.o");
  mkdir(subdir.c_str(), 0700);
  std::string link = dir.file("link.o");
  symlink(subdir.c_str(), link.c_str());
  // A link to a regular file stays, and so does the file it names.
  std::string target = make_file(dir, "target.o");
  std::string file_link = dir.file("file-link.o");
  symlink(target.c_str(), file_link.c_str());
  std::string fifo = dir.file("fifo.o");
  mkfifo(fifo.c_str(), 0600);
  // A private copy of the null device (only the superuser can make one).
  std::string device = dir.file("null.o");
  bool have_device = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  // A regular file that even a privileged user cannot remove.
  const char* fixed = "/proc/version";
  std::string missing = dir.file("missing.o");
  std::vector<std::string> kept = {subdir, link, file_link, fifo};
  if (have_device)
    kept.push_back(device);
  for (const std::string& name : kept)
    record_temp_file(ctx, name.c_str(), 1, 1);
  for (const std::string& name : {missing, std::string(fixed)})
    record_temp_file(ctx, name.c_str(), 1, 0);

  {
    fd_capture err(2);
    delete_failure_queue(ctx);
    delete_temp_files(ctx);
    EXPECT_EQ("", err.text());
  }
  for (const std::string& name : kept) {
    struct stat st;
    EXPECT_EQ(0, lstat(name.c_str(), &st)) << name;
  }
  EXPECT_EQ("x", testing::read_file(target));

  ctx.opts.verbose_flag = 1;
  fd_capture err(2);
  delete_if_ordinary(ctx, fixed);
  delete_if_ordinary(ctx, subdir.c_str());
  EXPECT_EQ(std::string("avr-tern: /proc/version: ") + strerror(EPERM) + "\n", err.text());
}

TEST_F(TempQueues, InterruptDeletesBothQueues) {
  std::string output = make_file(dir, "out.o"), temp = make_file(dir, "tmp.s");
  EXPECT_EXIT(
      {
        record_temp_file(ctx, output.c_str(), 0, 1);
        record_temp_file(ctx, temp.c_str(), 1, 0);
        install_interrupt_handlers(ctx);
        raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_FALSE(exists(output));
  EXPECT_FALSE(exists(temp));
}

}  // namespace
}  // namespace tern
