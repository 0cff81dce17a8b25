// Translation of "--long" options into their short forms.
#pragma once

namespace tern {

struct option_context;

/// One long form and its short equivalent.
struct option_map {
  const char* name;        // the long form, beginning with "--"
  const char* equivalent;  // the short form that replaces it
  // Letters: "a" takes an argument ("=x" or the next one), "o" an optional
  // "=x" argument, "*" the text right after the name, "j" joins the argument
  // to the equivalent. Null for none.
  const char* arg_info;
};

inline constexpr int n_option_map = 86;
/// The long forms in search order; the last row ("--") catches every other one.
extern const option_map option_map_table[n_option_map];

/// Replaces *argc and *argv with the translated vector, which ctx keeps until
/// it ends. Bad long options are reported (not counted) and dropped.
void map_long_options(option_context& ctx, int* argc, char*** argv);

}  // namespace tern
