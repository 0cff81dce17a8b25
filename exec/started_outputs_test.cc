/*
 * Runs the note, write, remove sequence on real files in a scratch directory and checks which
 * outputs survive. Each row of the first test supplies the state before the command and what the
 * command does; the second test covers "-o -" and slots that were forgotten.
 */
#include "exec/started_outputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "support/test_support.h"

namespace tern {
namespace {

using testing::read_file;
using testing::scratch_dir;

// lstat does not follow links, so a symbolic link counts as present even when its target does not
// exist.
bool present(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// An output goes only when the command created, rewrote or replaced it, and only a regular
// file; an output the command never reached stays as it was.
TEST(StartedOutputs, RemovesWhatTheCommandTouched) {
  struct row {
    const char* what;
    std::function<void(const std::string&)> before, during;
    bool removed;
  } rows[] = {
      {"created", [](const std::string&) {},
       [](const std::string& p) { std::ofstream(p) << "partial"; }, true},
      {"rewritten", [](const std::string& p) { std::ofstream(p) << "old"; },
       [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "partial!"; }, true},
      {"replaced by a rename", [](const std::string& p) { std::ofstream(p) << "old"; },
       [](const std::string& p) {
         // The new file has the same three bytes as the old one, and both exist at once, so the
         // inode number is sure to differ even if size and times agree.
         std::ofstream(p + ".tmp") << "old";
         rename((p + ".tmp").c_str(), p.c_str());
       },
       true},
      {"not reached", [](const std::string& p) { std::ofstream(p) << "old"; },
       [](const std::string&) {}, false},
      {"a symbolic link made meanwhile", [](const std::string&) {},
       [](const std::string& p) { symlink("/etc/hostname", p.c_str()); }, false},
      {"a FIFO made meanwhile", [](const std::string&) {},
       [](const std::string& p) { mkfifo(p.c_str(), 0600); }, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    started_outputs outputs;
    scratch_dir dir;
    std::string out = dir.file("x.elf");
    r.before(out);
    const char* argv[] = {"ld", "-o", out.c_str(), "x.o", nullptr};
    note_started_output(outputs, 0, argv);
    r.during(out);
    remove_started_outputs(outputs, {});
    EXPECT_EQ(!r.removed, present(out));
    // Both sides would be const char* without the std::string, and == would then compare addresses
    // instead of text.
    if (!r.removed && r.what == std::string("not reached"))
      EXPECT_EQ("old", read_file(out));
    // The slot is emptied even when the file stays, because the name is taken out before the file
    // is examined.
    EXPECT_EQ(nullptr, outputs[0].name.load());
  }
}

TEST(StartedOutputs, StandardOutputAndForgottenOutputsAreLeftAlone) {
  started_outputs outputs;
  scratch_dir dir;
  std::string out = dir.file("x.o");
  const char* to_stdout[] = {"as", "-o", "-", nullptr};
  note_started_output(outputs, 0, to_stdout);
  EXPECT_EQ(nullptr, outputs[0].name.load());
  const char* to_file[] = {"as", "-o", out.c_str(), nullptr};
  note_started_output(outputs, 1, to_file);
  // The file did not exist when it was noted, so it counts as touched; only the forget call below
  // keeps it from being removed.
  std::ofstream(out) << "complete";
  forget_started_outputs(outputs);
  remove_started_outputs(outputs, {});
  EXPECT_EQ("complete", read_file(out));
}

}  // namespace
}  // namespace tern
