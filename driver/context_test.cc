#include "driver/context.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "support/test_support.h"

namespace tern {
namespace {

using testing::scratch_dir;

using testing::exists;

// An interrupt deletes both queues through the context, and an input named on the failure
// queue stays.
TEST(DriverContext, InterruptDeletesBothQueuesButNoInput) {
  scratch_dir dir;
  std::string output = dir.make_file("out.o"), temp = dir.make_file("tmp.s");
  std::string input = dir.make_file("in.c");
  EXPECT_EXIT(
      {
        driver_context ctx;
        struct stat st;
        stat(input.c_str(), &st);
        ctx.exec.inputs.push_back({st.st_dev, st.st_ino, input.c_str()});
        record_temp_file(ctx.temps, output.c_str(), 0, 1);
        record_temp_file(ctx.temps, input.c_str(), 0, 1);
        record_temp_file(ctx.temps, temp.c_str(), 1, 0);
        install_interrupt_handlers(ctx);
        raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_FALSE(exists(output));
  EXPECT_FALSE(exists(temp));
  EXPECT_TRUE(exists(input));
}

// A fatal error deletes the always-delete queue through the context; the failure queue is the
// caller's to delete.
TEST(DriverContext, FatalDeletesTheAlwaysDeleteQueue) {
  scratch_dir dir;
  std::string output = dir.make_file("out.o"), temp = dir.make_file("tmp.s");
  EXPECT_EXIT(
      {
        driver_context ctx;
        ctx.diag.programname = "avr-tern";
        record_temp_file(ctx.temps, output.c_str(), 0, 1);
        record_temp_file(ctx.temps, temp.c_str(), 1, 0);
        fatal(ctx.diag, "stop");
      },
      ::testing::ExitedWithCode(1), "^avr-tern: stop\n$");
  EXPECT_TRUE(exists(output));
  EXPECT_FALSE(exists(temp));
}

}  // namespace
}  // namespace tern
