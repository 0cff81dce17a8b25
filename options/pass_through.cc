/*
 * Stores option texts in per-component lists as copies, and splits comma-joined arguments into
 * list entries or linker inputs.
 */
#include "options/pass_through.h"

#include <cstring>

#include "options/option_context.h"
#include "options/options.h"
#include "options/process_command.h"

namespace tern {

void add_preprocessor_option(option_context& ctx, const char* text, size_t length) {
  ctx.opts.preprocessor_options.push_back(ctx.save(text, length));
}

void add_assembler_option(option_context& ctx, const char* text, size_t length) {
  ctx.opts.assembler_options.push_back(ctx.save(text, length));
}

void add_linker_option(option_context& ctx, const char* text, size_t length) {
  ctx.opts.linker_options.push_back(ctx.save(text, length));
}

void add_comma_pieces(option_context& ctx, const char* arg,
                      void (*add)(option_context&, const char*, size_t)) {
  // Skips a four-character prefix such as "-Wa,", so arg must be at least that long.
  const char* start = arg + 4;
  for (const char* comma; (comma = strchr(start, ',')) != nullptr; start = comma + 1)
    add(ctx, start, static_cast<size_t>(comma - start));
  // The rest after the last comma is a piece even when empty: "-Wa,x," gives "x" and "".
  add(ctx, start, strlen(start));
}

void add_linker_input_pieces(option_context& ctx, const char* arg) {
  const char* start = arg + 4;
  for (const char* comma; (comma = strchr(start, ',')) != nullptr; start = comma + 1)
    add_infile(ctx.opts, ctx.save(start, static_cast<size_t>(comma - start)), "*");
  // This piece already ends at arg's own null and needs no copy, so arg must outlive the input
  // record.
  add_infile(ctx.opts, start, "*");
}

}  // namespace tern
