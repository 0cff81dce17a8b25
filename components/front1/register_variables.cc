/*
 * Explains a failed compile by running the front end once more for a declaration dump and
 * searching that text. explain_register_variable_failure drives this: it captures the dump, passes
 * it to find_global_register_variable and reports what global_register_message makes of the
 * result. The search feeds each line to the location tracker before testing it, because a dump
 * gives a location in full only where it differs from the one before.
 */
#include "components/front1/register_variables.h"

#include <sstream>
#include <vector>

#include "components/common/messages.h"
#include "components/front1/ast_dump.h"

namespace tern::front1 {

std::optional<global_register_variable> find_global_register_variable(const std::string& dump) {
  std::vector<std::string> lines = dump_lines(dump);
  location_tracker where;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    where.update(l);
    // A declaration of the translation unit itself: "|-VarDecl" or "`-VarDecl", not indented.
    bool top = l.compare(0, 10, "|-VarDecl ") == 0 || l.compare(0, 10, "`-VarDecl ") == 0;
    if (!top || (l.size() < 9 || l.compare(l.size() - 9, 9, " register") != 0))
      continue;
    // The assembler name is a child: "| `-AsmLabelAttr ... \"r2\"".
    std::string reg;
    // Child lines start with a space or a bar. A "|-" or "`-" in the first column is the next
    // declaration, whose label must not be taken for this one's.
    for (size_t k = i + 1; k < lines.size() && (lines[k][0] == ' ' || lines[k][0] == '|') &&
                           lines[k].compare(0, 2, "|-") != 0 && lines[k].compare(0, 2, "`-") != 0;
         ++k) {
      size_t attr = lines[k].find("AsmLabelAttr ");
      size_t open = lines[k].find('"', attr == std::string::npos ? 0 : attr);
      if (attr == std::string::npos || open == std::string::npos)
        continue;
      reg = lines[k].substr(open + 1, lines[k].find('"', open + 1) - open - 1);
      break;
    }
    if (reg.empty())
      continue;
    // The name is the word before the first quote.
    size_t quote = l.find('\'');
    std::string before = l.substr(0, quote == std::string::npos ? l.size() : quote);
    while (!before.empty() && before.back() == ' ')
      before.pop_back();
    // For "... col:24 used c" the last word is "c". Without a space, rfind gives npos and npos + 1
    // wraps to 0, which keeps the whole text.
    global_register_variable found{before.substr(before.rfind(' ') + 1), reg, ""};
    if (!where.file.empty() && !where.line.empty())
      found.location = where.file + ":" + where.line;
    return found;
  }
  return std::nullopt;
}

std::string global_register_message(const global_register_variable& v) {
  return "file-scope register variable '" + v.name + "' in " + v.reg +
         (v.location.empty() ? "" : " (" + v.location + ")") +
         " is not supported: LLVM cannot keep a register for one variable through a whole "
         "translation unit; make it an ordinary (volatile) global variable, or keep the value "
         "in the register with assembler code of your own";
}

bool explain_register_variable_failure(const front1_request& r, const compile_environment& env,
                                       const std::string& input, const components::child_io& io) {
  // The failed run has used up standard input, so a second run needs the kept copy.
  if (r.preprocess_only || r.language == source_language::ASSEMBLER_WITH_CPP ||
      (input == "-" && !io.stdin_text))
    return false;
  std::string dump, ignored_errors, why;
  components::child_io dump_io;
  dump_io.stdin_text = io.stdin_text;
  dump_io.stdout_text = &dump;
  // Captured and dropped, so that the second run does not print its errors to the user.
  dump_io.stderr_text = &ignored_errors;
  if (components::run_child(frontend_declaration_dump_command(r, env, input), dump_io, why) != 0)
    return false;
  auto found = find_global_register_variable(dump);
  if (!found)
    return false;
  components::error(global_register_message(*found));
  return true;
}

}  // namespace tern::front1
