// Evaluates arbitrary spec text with do_spec in a fresh driver per input.
// Fatal errors are expected outcomes and end the input; crashes, hangs and
// reads past the end of the text are faults.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "driver/compilers.h"
#include "driver/context.h"
#include "spec/eval.h"
#include "spec/specs.h"
#include "tempfiles/temp_queues.h"

namespace {

struct fatal_exit {};

[[noreturn]] void throw_fatal(int) { throw fatal_exit{}; }

char private_tmpdir[] = "/tmp/tern-fuzz-spec-eval-XXXXXX";

// Temporary files go to a private directory, made once per process; every
// input deletes its files, so the directory is empty when the process ends.
void use_private_tmpdir() {
  static bool done = [] {
    if (!mkdtemp(private_tmpdir))
      abort();
    setenv("TMPDIR", private_tmpdir, 1);
    atexit([] { rmdir(private_tmpdir); });
    return true;
  }();
  (void)done;
}

const char* output_args[] = {"out.elf", nullptr};
const char* switch_names[] = {"O2", "Os", "mmcu=atmega8", "fno-common", "fcommon", "Wall", "c"};

tern::compiler c_compiler{".c", "", nullptr, 1, 1};
tern::compiler s_compiler{".s", "", nullptr, 1, 0};

void set_up(tern::driver_context& ctx, size_t size) {
  ctx.diag.programname = "tern";
  ctx.diag.exit_hook = throw_fatal;
  tern::init_spec(ctx);
  tern::alloc_args(ctx);

  tern::option_state& opts = ctx.opts;
  for (const char* name : switch_names)
    opts.switches.push_back({name, nullptr, tern::SWITCH_UNDECIDED, 0, 0});
  opts.switches.push_back({"o", output_args, tern::SWITCH_UNDECIDED, 0, 0});
  opts.n_switches = static_cast<int>(opts.switches.size());
  opts.infiles = {{"dir/foo.c", nullptr, &c_compiler, 0, 0},
                  {"-lm", "*", nullptr, 0, 0},
                  {"bar.s", nullptr, &s_compiler, 0, 0}};
  opts.n_infiles = static_cast<int>(opts.infiles.size());
  opts.assembler_options = {"-a", "b c"};
  opts.preprocessor_options = {"-DX"};
  // Only -### echoing: nothing is ever run.
  opts.verbose_flag = opts.verbose_only_flag = 1;
  // The length of the text picks the pipe and save-temps modes, so that
  // every seed is tried in all of them without a format of its own.
  opts.use_pipes = static_cast<int>(size & 1);
  opts.save_temps_flag = static_cast<int>((size >> 1) & 1);

  ctx.run.outfiles = {"foo.o", nullptr, "bar.o"};
  ctx.run.combine_inputs = static_cast<int>((size >> 2) & 1);
  tern::set_input(ctx, "dir/foo.c");
  ctx.comp.input_file_compiler = &c_compiler;
  ctx.comp.input_file_number = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  use_private_tmpdir();
  // An exact-size copy: the evaluator must stop at the terminator.
  std::string spec(reinterpret_cast<const char*>(data), size);

  tern::driver_context ctx;
  set_up(ctx, size);
  try {
    tern::do_spec(ctx, spec.c_str());
  } catch (const fatal_exit&) {
  }
  tern::delete_temp_files(ctx.temps, ctx.diag, ctx.opts.verbose_flag);
  return 0;
}
