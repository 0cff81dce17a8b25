// Library variants: choosing the variant directory from the device options,
// and printing the variant table.
#pragma once
#include <vector>

#include "paths/prefixes.h"

namespace tern {

struct driver_context;

struct mdswitchstr {
  const char* str;
  int len;
};
struct mswitchstr {
  const char* str;
  const char* replace;
  int len;
  int rep_len;
};

// The chosen directories, multilib_dir and multilib_os_dir, are what file lookups read.
struct multilib_state : multilib_dirs {
  std::vector<mdswitchstr> mdswitches;
  int n_mdswitches = 0;
  std::vector<mswitchstr> mswitches;
  int n_mswitches = 0;
  bool mswitches_built = false;
};

/// Builds multilib_select, multilib_matches, multilib_exclusions and
/// multilib_defaults from the raw tables (start-up).
void build_multilib_texts(driver_context& ctx);
/// 1 if the canonical switch (first len bytes of p) is in effect.
int used_arg(driver_context& ctx, const char* p, int len);
/// 1 if it is one of the default switches.
int default_arg(driver_context& ctx, const char* p, int len);
/// Sets multilib_dir and multilib_os_dir.
void choose_multilib_dir(driver_context& ctx);
/// The "-print-multi-lib" answer on standard output.
void print_multilib_table(driver_context& ctx);

}  // namespace tern
