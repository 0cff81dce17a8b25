#include "exec/execute.h"

#include <cstdlib>

// Not built yet.
namespace tern {

int execute(driver_context& ctx) { abort(); }

}  // namespace tern
