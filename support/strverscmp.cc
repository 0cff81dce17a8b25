#include "support/strverscmp.h"

#include <cstdlib>

// Not built yet.
namespace tern {

int strverscmp(const char* s1, const char* s2) { abort(); }

}  // namespace tern
