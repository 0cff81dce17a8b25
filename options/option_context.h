// What the options layer works on in one driver run: its own records, and the parts of the
// run it fills in or reads (the "-B" search prefixes, the message counts, the specs' list of
// letters whose switches take a joined value). The driver context holds one.
#pragma once
#include <cstddef>

namespace tern {

struct option_state;
struct diagnostics_state;
struct path_state;
struct spec_table_state;
struct obstack;
struct host_values;

struct option_context {
  option_state& opts;
  diagnostics_state& diag;
  path_state& paths;
  const spec_table_state& spec_table;
  obstack& strings;         // texts kept until the run ends
  obstack& gather_obstack;  // the GATHER_TERN_OPTIONS texts
  const host_values* const& host;

  /// A copy of the first length bytes of text in strings.
  char* save(const char* text, size_t length);
  /// A copy of text in strings.
  char* save(const char* text);
};

}  // namespace tern
