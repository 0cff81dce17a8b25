#include "driver/context.h"

#include <cstring>

#include "support/build_settings.h"
#include "support/diagnostics.h"

namespace tern {

driver_context::driver_context() {
  text_obstack.begin();
  eval_copies.begin();
  gather_obstack.begin();
  multilib_obstack.begin();
  strings.begin();
  paths.std_prefix = configured_prefix;
}

driver_context::~driver_context() { forget_interrupt_context(*this); }

char* driver_context::save(const char* text, size_t length) { return strings.copy0(text, length); }

char* driver_context::save(const char* text) { return save(text, strlen(text)); }

}  // namespace tern
