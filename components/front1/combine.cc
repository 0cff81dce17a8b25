/*
 * Compiles each input to bitcode, joins the pieces with `llvm_link` and compiles the joined module
 * into assembly. Each step reads what the one before wrote, and the first failure ends the run
 * with 1.
 */
#include "components/front1/combine.h"

#include <vector>

#include "components/common/files.h"
#include "components/common/messages.h"

namespace tern::front1 {

using components::child_io;
using components::error;
using components::run_tool;

int compile_combined(const front1_request& r, const compile_environment& env,
                     const std::string& llvm_link, const std::string& output, const child_io& io) {
  components::scratch_directory scratch;
  if (!scratch.make("front1"))
    return 1;
  std::string module = scratch.file("program.bc");
  std::vector<std::string> link = {llvm_link, "-o", module};
  for (size_t i = 0; i < r.inputs.size(); i++) {
    // The index names the piece, so a/x.c and b/x.c become 0.bc and 1.bc and do not overwrite each
    // other.
    std::string piece = scratch.file(std::to_string(i) + ".bc");
    if (run_tool(frontend_bitcode_command(r, env, r.inputs[i], piece), {},
                 "compiling '" + r.inputs[i] + "'") != 0)
      return 1;
    link.push_back(piece);
  }
  if (run_tool(link, {}, "joining the inputs") != 0)
    return 1;
  return run_tool(frontend_module_command(r, env, module, output), io,
                  "compiling the joined inputs") == 0
             ? 0
             : 1;
}

}  // namespace tern::front1
