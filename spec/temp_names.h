// Temporary-file names in specs: %g, %u, %U, %j, %m and the pipe escape.
#pragma once

#include <string>

namespace tern {

struct driver_context;
struct option_state;

/// One association of an escape kind and a suffix with a file name.
struct temp_name {
  const char* suffix;
  int length;
  int unique;
  const char* filename;
  int filename_length;
  temp_name* next;
};

/// Performs the temporary-name escape c ('g', 'u', 'U', 'j', 'm' or '|');
/// p points just after c, spec is the text of the current level (for
/// messages). Returns the position after the suffix (and after a "%O").
/// Every temporary file it creates is queued for deletion at the end of the
/// run; fatal for a "%O" followed by a suffix character.
const char* do_temp_name_escape(driver_context& ctx, const char* spec, char c, const char* p);

/// Where kept intermediates go before their names: the directory of the output, with its
/// last "/" ("obj/" for "-o obj/x.o"), under "-save-temps=obj"; otherwise "" (the working
/// directory).
std::string save_temps_directory(const option_state& opts);

}  // namespace tern
