// Reading the declaration dumps of the compiler proper ("-ast-dump").
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tern::front1 {

// Follows the abbreviated source locations of the dump ("<file:line:col", "<line:L:col",
// "<col:C") so that a declaration can be reported with its file and line.
struct location_tracker {
  std::string file;
  std::string line;
  void update(const std::string& text) {
    size_t lt = text.find('<');
    if (lt == std::string::npos)
      return;
    std::string loc = text.substr(lt + 1, text.find_first_of(",>", lt) - lt - 1);
    if (loc.compare(0, 4, "col:") == 0)
      return;
    if (loc.compare(0, 5, "line:") == 0) {
      line = loc.substr(5, loc.find(':', 5) - 5);
      return;
    }
    // "file:line:col" (file names may themselves hold colons; take the last two fields)
    size_t c2 = loc.rfind(':');
    size_t c1 = c2 == std::string::npos || c2 == 0 ? std::string::npos : loc.rfind(':', c2 - 1);
    if (c1 == std::string::npos)
      return;
    file = loc.substr(0, c1);
    line = loc.substr(c1 + 1, c2 - c1 - 1);
  }
};

/// Returns the lines of a dump, without their line ends.
inline std::vector<std::string> dump_lines(const std::string& dump) {
  std::istringstream in(dump);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);)
    lines.push_back(l);
  return lines;
}

}  // namespace tern::front1
