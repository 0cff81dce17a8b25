// avr-tern: the command-line driver of the AVR C cross-compiler.
#include "driver/context.h"
#include "driver/run.h"

int main(int argc, char** argv) {
  // The driver's texts live until exit; the context is never destroyed
  // before the process ends, on any route.
  static tern::driver_context ctx;
  return tern::driver_main(ctx, argc, argv);
}
