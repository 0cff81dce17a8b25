// The compilers table: one entry per file suffix or language, each with the
// spec that compiles such an input; lookup by name or "-x" language; and the
// per-input name variables the spec escapes read.
#pragma once
#include <cstddef>
#include <deque>

namespace tern {

struct driver_context;

struct compiler {
  const char* suffix;  // ".c", "-", or "@" + language
  const char* spec;    // "@lang": alias; "#Lang": not installed; else the spec
  const char* cpp_spec;
  int combinable;
  int needs_preprocessing;
};

inline constexpr int n_default_compilers = 44;  // the final all-null entry included
extern const compiler default_compilers[n_default_compilers];

/// The working table and the current input's names.
struct compiler_state {
  std::deque<compiler> compilers;  // n_compilers entries in use, then an all-null entry
  int n_compilers = 0;

  const char* input_filename = nullptr;
  int input_filename_length = 0;
  const char* input_basename = nullptr;
  int basename_length = 0;
  int suffixed_basename_length = 0;
  const char* input_suffix = nullptr;
  int input_stat_set = 0;
  int input_file_number = 0;
  compiler* input_file_compiler = nullptr;
};

/// Copies default_compilers into the working table.
void init_compilers(driver_context& ctx);
/// Appends an entry (from a specs file) with the given suffix and spec.
void add_compiler(driver_context& ctx, const char* suffix, const char* spec);
/// The entry for an input: by "-x" language, else by suffix; null for a linker input.
compiler* lookup_compiler(driver_context& ctx, const char* name, size_t length,
                          const char* language);
/// Sets the per-input name variables for name (on the context's host values).
void set_input(driver_context& ctx, const char* name);

}  // namespace tern
