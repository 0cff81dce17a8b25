#include "components/front1/combine.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "components/common/files.h"
#include "components/common/messages.h"

namespace tern::front1 {

using components::child_io;
using components::error;
using components::run_tool;

namespace {

// A private directory for the intermediate files; it and everything made in it go when the
// object does, and also when a stop signal ends front1 while a tool runs.
class scratch_directory {
public:
  bool make() {
    const char* tmpdir = getenv("TMPDIR");
    dir_ = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/front1-XXXXXX";
    if (!mkdtemp(dir_.data())) {
      error("cannot make a directory for intermediate files in " + dir_ + ": " + strerror(errno));
      dir_.clear();
      return false;
    }
    components::remove_on_stop(dir_);
    return true;
  }
  std::string file(const std::string& name) {
    files_.push_back(dir_ + "/" + name);
    components::remove_on_stop(files_.back());
    return files_.back();
  }
  ~scratch_directory() {
    for (const std::string& f : files_)
      components::remove_partial_output(f);
    if (!dir_.empty())
      rmdir(dir_.c_str());
    components::forget_remove_on_stop();
  }

private:
  std::string dir_;
  std::vector<std::string> files_;
};

}  // namespace

int compile_combined(const front1_request& r, const compile_environment& env,
                     const std::string& llvm_link, const std::string& output, const child_io& io) {
  scratch_directory scratch;
  if (!scratch.make())
    return 1;
  std::string module = scratch.file("program.bc");
  std::vector<std::string> link = {llvm_link, "-o", module};
  for (size_t i = 0; i < r.inputs.size(); i++) {
    std::string piece = scratch.file(std::to_string(i) + ".bc");
    if (run_tool(frontend_bitcode_command(r, env, r.inputs[i], piece), {}) != 0)
      return 1;
    link.push_back(piece);
  }
  if (run_tool(link, {}) != 0)
    return 1;
  return run_tool(frontend_module_command(r, env, module, output), io) == 0 ? 0 : 1;
}

}  // namespace tern::front1
