#include "driver/info_requests.h"

#include <cstdlib>

// Not built yet.
namespace tern {

void answer_dumpspecs(driver_context& ctx) { abort(); }
void answer_dumpversion(driver_context& ctx) { abort(); }
void answer_dumpmachine(driver_context& ctx) { abort(); }
void answer_version(driver_context& ctx) { abort(); }
void answer_information_requests(driver_context& ctx) { abort(); }
void print_usage(driver_context& ctx) { abort(); }
void print_version_banner(driver_context& ctx) { abort(); }

}  // namespace tern
