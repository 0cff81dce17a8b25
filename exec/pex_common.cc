#include "exec/pex.h"

#include <cstdlib>

// Not built yet.
namespace tern {

pex_obj* pex_init(int flags) { abort(); }
const char* pex_run(pex_obj* obj, int flags, const char* executable, char* const* argv, int* err) { abort(); }
int pex_get_status(pex_obj* obj, int n, int* vector) { abort(); }
int pex_get_times(pex_obj* obj, int n, pex_time* vector) { abort(); }
void pex_free(pex_obj* obj) { abort(); }

}  // namespace tern
