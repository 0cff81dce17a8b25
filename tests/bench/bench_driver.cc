// Benchmarks of the driver's own work, in-process: the command-line scan and the evaluation
// of the C spec as the number of switches and inputs grows. Each should grow linearly.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "driver/command_line_for_tests.h"
#include "driver/compilers.h"
#include "driver/context.h"
#include "driver/multilib.h"
#include "driver/specs_and_paths.h"
#include "spec/eval.h"
#include "spec/specs.h"
#include "support/build_settings.h"
#include "support/strings.h"
#include "tempfiles/temp_queues.h"

namespace {

using tern::driver_context;

// An argument vector of n "-Dmacro" switches and inputs "-" (standard input needs no file).
struct arguments {
  std::vector<std::string> words;
  std::vector<char*> argv;

  arguments(int n_switches, int n_inputs, std::initializer_list<const char*> extra = {}) {
    words.push_back("avr-tern");
    for (const char* word : extra)
      words.push_back(word);
    for (int i = 0; i < n_switches; i++)
      words.push_back("-DM" + std::to_string(i) + "=1");
    for (int i = 0; i < n_inputs; i++)
      words.push_back("-");
    for (std::string& word : words)
      argv.push_back(word.data());
    argv.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(argv.size()) - 1; }
};

// A driver that has scanned args and set up its specs, as the run does before compiling.
void prepare(driver_context& ctx, arguments& args) {
  ctx.diag.programname = "avr-tern";
  tern::alloc_args(ctx);
  tern::build_multilib_texts(ctx);
  tern::testing::read_command_line(ctx, args.argc(), args.argv.data());
  tern::init_compilers(ctx);
  tern::set_machine_suffixes(ctx);
  tern::init_spec(ctx);
  ctx.run.outfiles.assign(static_cast<size_t>(ctx.opts.n_infiles) + 1, nullptr);
}

void BM_Scan(benchmark::State& state) {
  arguments args(static_cast<int>(state.range(0)), 1);
  for (auto _ : state) {
    driver_context ctx;
    ctx.diag.programname = "avr-tern";
    tern::testing::read_command_line(ctx, args.argc(), args.argv.data());
    benchmark::DoNotOptimize(ctx.opts.n_switches);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Scan)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

// The compiler proper's command of the C spec (the named specs it is built from) for one
// input with n switches on the command line.
void BM_EvaluateCompilerCommand(benchmark::State& state) {
  arguments args(static_cast<int>(state.range(0)), 1, {"-c", "-x", "c"});
  for (auto _ : state) {
    state.PauseTiming();
    driver_context ctx;
    prepare(ctx, args);
    tern::compiler* c = tern::lookup_compiler(ctx, "a.c", 3, nullptr);
    tern::set_input(ctx, "a.c");
    ctx.comp.input_file_compiler = c;
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        tern::do_spec_2(ctx, "front1 %(cpp_unique_options) %(front1_options) -o %g.s"));
    state.PauseTiming();
    tern::delete_temp_files(ctx.temps, ctx.diag, ctx.opts.verbose_flag);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EvaluateCompilerCommand)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

// "%i" in combine mode with n inputs given to one compiler run.
void BM_CombinedInputs(benchmark::State& state) {
  arguments args(0, static_cast<int>(state.range(0)), {"-combine", "-x", "c"});
  for (auto _ : state) {
    state.PauseTiming();
    driver_context ctx;
    prepare(ctx, args);
    tern::compiler* c = tern::lookup_compiler(ctx, "a.c", 3, nullptr);
    for (tern::infile& in : ctx.opts.infiles)
      in.incompiler = c;
    ctx.comp.input_file_compiler = c;
    ctx.run.combine_inputs = 1;
    tern::set_input(ctx, "-");
    state.ResumeTiming();
    benchmark::DoNotOptimize(tern::do_spec_2(ctx, "front1 %i %i -o %g.s"));
    state.PauseTiming();
    tern::delete_temp_files(ctx.temps, ctx.diag, ctx.opts.verbose_flag);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CombinedInputs)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  // Temporary names made while evaluating go to a private directory.
  char dir[] = "/tmp/tern-bench-XXXXXX";
  if (mkdtemp(dir))
    setenv("TMPDIR", dir, 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rmdir(dir);
  return 0;
}
