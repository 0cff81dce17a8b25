// The driver's run: start-up, scan, specs, validation, information
// requests, compilation of every input, link, clean-up and exit status.
#pragma once
#include <vector>

namespace tern {

struct driver_context;

struct run_state {
  std::vector<const char*> outfiles;               // one output name per input
  std::vector<unsigned char> explicit_link_files;  // 1: input handed to the linker as is
  int lang_n_infiles = 0;
  int combine_inputs = 0;
};

/// The whole run, every step in order; returns the process exit status. Steps that answer a
/// request or meet a fatal error end the process.
int driver_main(driver_context& ctx, int argc, char** argv);

}  // namespace tern
