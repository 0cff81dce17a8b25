// avr-tern: the command-line driver of the AVR C cross-compiler.
#include "driver/context.h"
#include "driver/run.h"
#include "support/diagnostics.h"

int main(int argc, char** argv) {
  // The driver's texts live until exit; the context is never destroyed
  // before the process ends, on any route.
  static tern::driver_context ctx;
  int status = tern::driver_main(ctx, argc, argv);
  return tern::close_standard_output(ctx.diag, status);
}
