#include "options/pass_through.h"

#include <cstring>

#include "driver/context.h"
#include "options/process_command.h"

namespace tern {

void add_preprocessor_option(driver_context& ctx, const char* text, size_t length) {
  ctx.opts.preprocessor_options.push_back(ctx.save(text, length));
}

void add_assembler_option(driver_context& ctx, const char* text, size_t length) {
  ctx.opts.assembler_options.push_back(ctx.save(text, length));
}

void add_linker_option(driver_context& ctx, const char* text, size_t length) {
  ctx.opts.linker_options.push_back(ctx.save(text, length));
}

void add_comma_pieces(driver_context& ctx, const char* arg,
                      void (*add)(driver_context&, const char*, size_t)) {
  const char* start = arg + 4;
  for (const char* comma; (comma = strchr(start, ',')) != nullptr; start = comma + 1)
    add(ctx, start, static_cast<size_t>(comma - start));
  add(ctx, start, strlen(start));
}

void add_linker_input_pieces(driver_context& ctx, const char* arg) {
  const char* start = arg + 4;
  for (const char* comma; (comma = strchr(start, ',')) != nullptr; start = comma + 1)
    add_infile(ctx, ctx.save(start, static_cast<size_t>(comma - start)), "*");
  add_infile(ctx, start, "*");
}

}  // namespace tern
