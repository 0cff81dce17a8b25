// A fresh driver for named-spec and specs-file tests: fatal errors throw
// instead of ending the process, and specs files go into a scratch directory.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver/context.h"
#include "spec/specs.h"

namespace tern {
namespace {

/// Thrown by the exit hook in place of ending the process.
struct specs_exit {
  int status;
};

class SpecsFixture : public ::testing::Test {
protected:
  SpecsFixture() {
    ctx.diag.programname = "tern";
    ctx.diag.exit_hook = [](int status) { throw specs_exit{status}; };
    char pattern[] = "/tmp/specs-test-XXXXXX";
    dir = mkdtemp(pattern);
  }
  ~SpecsFixture() override { std::filesystem::remove_all(dir); }

  /// Writes content to name in the scratch directory; returns its path.
  std::string write_file(const std::string& name, const std::string& content) {
    std::string path = dir + "/" + name;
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
    ::testing::internal::CaptureStderr();
    try {
      read_specs(ctx, path.c_str(), main_p);
    } catch (const specs_exit&) {
      ADD_FAILURE() << "reading ended the driver: " << ::testing::internal::GetCapturedStderr();
      return "";
    }
    return ::testing::internal::GetCapturedStderr();
  }

  /// The standard-error text of reading the file text, which must end the driver.
  std::string fatal_text(const std::string& text, int main_p = 0) {
    std::string path = write_file("file.specs", text);
    return fatal_reading(path, main_p);
  }

  /// The standard-error text of reading path, which must end the driver with 1.
  std::string fatal_reading(const std::string& path, int main_p = 0) {
    ::testing::internal::CaptureStderr();
    int status = -1;
    try {
      read_specs(ctx, path.c_str(), main_p);
    } catch (const specs_exit& e) {
      status = e.status;
    }
    std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, status) << text;
    return text;
  }

  driver_context ctx;
  std::string dir;
};

}  // namespace
}  // namespace tern
