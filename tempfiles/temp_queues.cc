#include "tempfiles/temp_queues.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void record_temp_file(driver_context& ctx, const char* filename, int always_delete, int fail_delete) { abort(); }
void delete_if_ordinary(driver_context& ctx, const char* name) { abort(); }
void delete_temp_files(driver_context& ctx) { abort(); }
void delete_failure_queue(driver_context& ctx) { abort(); }
void clear_failure_queue(driver_context& ctx) { abort(); }

}  // namespace tern
