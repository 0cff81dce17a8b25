// A fresh driver for named-spec and specs-file tests: fatal errors throw
// instead of ending the process, and specs files go into a scratch directory.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "driver/context.h"
#include "spec/specs.h"
#include "support/test_support.h"

namespace tern {
namespace {

class SpecsFixture : public ::testing::Test {
protected:
  SpecsFixture() {
    ctx.diag.programname = "tern";
    testing::throw_on_fatal(ctx.diag);
  }

  /// Writes content to name in the scratch directory; returns its path.
  std::string write_file(const std::string& name, const std::string& content) {
    std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  /// The current value of the spec name, or "(none)" when there is no such spec.
  std::string value(const char* name) {
    spec_list* sl = lookup_spec(ctx, name, static_cast<int>(strlen(name)));
    return sl ? spec_value(sl) : "(none)";
  }

  /// Reads the file text (written to "file.specs"); returns what went to standard error.
  std::string read_text(const std::string& text, int main_p = 0) {
    std::string path = write_file("file.specs", text);
    testing::fatal_outcome outcome =
        testing::run_catching_fatal([&] { read_specs(ctx, path.c_str(), main_p); });
    if (outcome.status != -1) {
      ADD_FAILURE() << "reading ended the driver: " << outcome.err;
      return "";
    }
    return outcome.err;
  }

  /// The standard-error text of reading the file text, which must end the driver.
  std::string fatal_text(const std::string& text, int main_p = 0) {
    std::string path = write_file("file.specs", text);
    return fatal_reading(path, main_p);
  }

  /// The standard-error text of reading path, which must end the driver with 1.
  std::string fatal_reading(const std::string& path, int main_p = 0) {
    testing::fatal_outcome outcome =
        testing::run_catching_fatal([&] { read_specs(ctx, path.c_str(), main_p); });
    EXPECT_EQ(1, outcome.status) << outcome.err;
    return outcome.err;
  }

  driver_context ctx;
  testing::scratch_dir dir{"specs-test"};
};

}  // namespace
}  // namespace tern
