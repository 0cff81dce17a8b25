#include "paths/lrealpath.h"

#include <cstdlib>

// Not built yet.
namespace tern {

char* lrealpath(const char* path, const host_values& h) { abort(); }

}  // namespace tern
