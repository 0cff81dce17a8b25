#include "tempfiles/make_temp_file.h"

#include <cstdlib>

// Not built yet.
namespace tern {

const char* choose_tmpdir(driver_context& ctx) { abort(); }
const char* make_temp_file(driver_context& ctx, const char* suffix) { abort(); }
int mkstemps(uint64_t& counter, char* tmpl, int suffix_len) { abort(); }

}  // namespace tern
