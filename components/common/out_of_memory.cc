#include "components/common/out_of_memory.h"

#include <unistd.h>

#include <cstdio>
#include <new>

#include "components/common/messages.h"
#include "components/common/process.h"

namespace tern::components {

namespace {
void (*extra_cleanup)() = nullptr;
}  // namespace

void exit_out_of_memory() {
  // Anything that allocates could fail again: no new handler from here on, so a second
  // failure throws instead of coming back here.
  std::set_new_handler(nullptr);
  remove_files_to_remove_on_stop();
  if (extra_cleanup)
    extra_cleanup();
  fflush(stdout);
  error("out of memory");
  fflush(stderr);
  _exit(1);
}

void install_out_of_memory_report() { std::set_new_handler(exit_out_of_memory); }

void set_out_of_memory_cleanup(void (*cleanup)()) { extra_cleanup = cleanup; }

}  // namespace tern::components
