#include "paths/make_relative_prefix.h"

#include <cstdlib>

// Not built yet.
namespace tern {

char* make_relative_prefix(const char* progname, const char* bin_prefix, const char* prefix, const host_values& h) { abort(); }
char** split_directories(const char* name, int* count, const host_values& h) { abort(); }
void free_split_directories(char** dirs) { abort(); }

}  // namespace tern
