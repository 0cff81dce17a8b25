/*
 * Copies texts into the strings obstack; without a length, the text is measured up to its null.
 */
#include "options/option_context.h"

#include <cstring>

#include "support/obstack.h"

namespace tern {

char* option_context::save(const char* text, size_t length) { return strings.copy0(text, length); }

char* option_context::save(const char* text) { return save(text, strlen(text)); }

}  // namespace tern
