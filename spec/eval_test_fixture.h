// A fresh driver for spec-evaluation tests: fatal errors throw instead of
// exiting, and the argument buffer is ready.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/context.h"
#include "spec/eval.h"
#include "support/test_support.h"
#include "tempfiles/temp_queues.h"

namespace tern {

using testing::fatal_exit;

class SpecEvalFixture : public ::testing::Test {
protected:
  SpecEvalFixture() {
    ctx.diag.programname = "tern";
    testing::throw_on_fatal(ctx.diag);
    alloc_args(ctx);
  }
  ~SpecEvalFixture() override { delete_temp_files(ctx.temps, ctx.diag, ctx.opts.verbose_flag); }

  /// The stored arguments.
  std::vector<std::string> args() const {
    std::vector<std::string> out;
    for (int i = 0; i < ctx.eval.argbuf_index; i++)
      out.emplace_back(ctx.eval.argbuf[static_cast<size_t>(i)]);
    return out;
  }

  /// The arguments do_spec_2 makes of spec (which must succeed).
  std::vector<std::string> eval(const char* spec) {
    EXPECT_EQ(0, do_spec_2(ctx, spec)) << spec;
    return args();
  }

  /// What do_spec_2 writes to standard error while evaluating spec.
  std::string eval_stderr(const char* spec, int expected_result = 0) {
    ::testing::internal::CaptureStderr();
    int result = do_spec_2(ctx, spec);
    std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(expected_result, result) << spec;
    return text;
  }

  /// The message of the fatal error that evaluating spec must end with.
  std::string fatal_message(const char* spec) {
    testing::fatal_outcome outcome = testing::run_catching_fatal([&] { do_spec_2(ctx, spec); });
    EXPECT_EQ(1, outcome.status) << spec;
    return outcome.err;
  }

  void add_switch(const char* part1, const char** switch_args = nullptr) {
    ctx.opts.switches.push_back({part1, switch_args, SWITCH_UNDECIDED, 0, 0});
    ctx.opts.n_switches++;
  }

  /// Makes name the current input, with its base name and lengths.
  void set_current_input(const char* name, const char* basename, int basename_length) {
    compiler_state& comp = ctx.comp;
    comp.input_filename = name;
    comp.input_filename_length = static_cast<int>(strlen(name));
    comp.input_basename = basename;
    comp.basename_length = basename_length;
    comp.suffixed_basename_length = static_cast<int>(strlen(basename));
  }

  driver_context ctx;
};

}  // namespace tern
