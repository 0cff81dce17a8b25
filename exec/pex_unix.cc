#include "exec/pex_host.h"

#include <cstdlib>

// Not built yet.
namespace tern {

const pex_funcs& host_pex_funcs() { abort(); }

}  // namespace tern
