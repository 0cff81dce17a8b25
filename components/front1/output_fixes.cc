/*
 * Copies assembler text line by line, turning indented jumps to ".LBB" labels into their relative
 * form and reporting whether it altered anything.
 */
#include "components/front1/output_fixes.h"

namespace tern::front1 {

std::string use_relative_block_jumps(const std::string& assembly, bool& changed) {
  changed = false;
  std::string out;
  out.reserve(assembly.size() + 64);
  size_t start = 0;
  while (start < assembly.size()) {
    size_t end = assembly.find('\n', start);
    if (end == std::string::npos)
      end = assembly.size();
    std::string_view line(assembly.data() + start, end - start);
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    std::string_view rest = line.substr(i);
    // "jmp", one blank and ".LBB" make 8 characters, so a longer rest leaves room for the block
    // number and keeps rest[3] in range. "jmp .LBB0_3" becomes "rjmp .LBB0_3".
    if (i > 0 && rest.size() > 8 && rest.substr(0, 3) == "jmp" &&
        (rest[3] == '\t' || rest[3] == ' ')) {
      size_t j = 3;
      while (j < rest.size() && (rest[j] == ' ' || rest[j] == '\t'))
        ++j;
      if (rest.substr(j, 4) == ".LBB") {
        out.append(line.substr(0, i));
        out += 'r';
        out.append(rest);
        changed = true;
        out += '\n';
        start = end + 1;
        continue;
      }
    }
    out.append(line);
    if (end < assembly.size())
      out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace tern::front1
