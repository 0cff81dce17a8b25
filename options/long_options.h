// Translation of "--long" options into their short forms.
#pragma once

namespace tern {

struct driver_context;

struct option_map {
  const char* name;
  const char* equivalent;
  const char* arg_info;
};

inline constexpr int n_option_map = 86;
extern const option_map option_map_table[n_option_map];

/// Replaces *argc and *argv with the translated vector (kept by ctx).
void map_long_options(driver_context& ctx, int* argc, char*** argv);

}  // namespace tern
