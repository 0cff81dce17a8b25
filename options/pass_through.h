// Option texts handed unchanged to one component, and the comma forms
// ("-Wa,a,b") that carry several of them in one argument.
#pragma once
#include <cstddef>

namespace tern {

struct option_context;

/// Appends a driver-owned copy of the first length bytes of text to the
/// preprocessor options.
void add_preprocessor_option(option_context& ctx, const char* text, size_t length);
/// The same for the assembler options.
void add_assembler_option(option_context& ctx, const char* text, size_t length);
/// The same for the linker options.
void add_linker_option(option_context& ctx, const char* text, size_t length);

/// Calls add(ctx, piece, length) for every comma-separated piece of arg from
/// index 4 on (after "-Wa," or "-Wp,"), empty pieces included.
void add_comma_pieces(option_context& ctx, const char* arg,
                      void (*add)(option_context&, const char*, size_t));
/// Appends one linker input (language "*") per comma-separated piece of a
/// "-Wl," argument; the last piece points into arg, the others are copies.
void add_linker_input_pieces(option_context& ctx, const char* arg);

}  // namespace tern
