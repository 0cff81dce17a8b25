/*
 * Moves assembler messages from lines of generated assembly to the C source, using only the
 * `.file`, `.loc` and `.type` directives found in that assembly. point_at_c_source splits the
 * assembly once, then parses the messages line by line, copying a line or replacing its position.
 * For each position it replaces, origin_of_line replays the directives from the first line down to
 * the reported one, so later directives have no effect. The scanning helpers hand a cursor `at`
 * along a line, each starting where the one before it stopped.
 */
#include "components/as/generated_origin.h"

#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "components/as/source_filter.h"
#include "components/common/files.h"

namespace tern::as {

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

void skip_blanks(const std::string& s, size_t& at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t'))
    ++at;
}

// A quoted string at `at` (with backslash escapes); false when there is none.
bool quoted(const std::string& s, size_t& at, std::string& value) {
  skip_blanks(s, at);
  if (at >= s.size() || s[at] != '"')
    return false;
  value.clear();
  for (++at; at < s.size(); ++at) {
    if (s[at] == '\\' && at + 1 < s.size()) {
      // The character after a backslash is taken as it stands, so an escaped quote does not end
      // the string; octal codes and escapes such as `\n` are not decoded.
      value += s[++at];
    } else if (s[at] == '"') {
      ++at;
      return true;
    } else {
      value += s[at];
    }
  }
  return false;
}

bool number(const std::string& s, size_t& at, long& value) {
  skip_blanks(s, at);
  size_t start = at;
  while (at < s.size() && isdigit(static_cast<unsigned char>(s[at])))
    ++at;
  // At most nine digits keep the value within even a 32-bit long, so std::stol cannot throw; a
  // longer run fails with `at` already past it.
  if (at == start || at - start > 9)
    return false;
  value = std::stol(s.substr(start, at - start));
  return true;
}

// What follows the directive word `word` on `line`, or false when the line's statement is not
// that directive.
bool directive_operands(const std::string& line, const char* word, size_t& at) {
  if (statement_word(line) != word)
    return false;
  at = line.find(word);
  if (at == std::string::npos)
    return false;
  at += std::string(word).size();
  return true;
}

struct origin {
  std::string main_file;              // .file "x.c"
  std::map<long, std::string> files;  // .file N ["dir"] "name"
  std::string loc_file;               // of the nearest .loc
  long loc_line = 0;
  std::string function;  // of the nearest .type NAME,@function
};

origin origin_of_line(const std::vector<std::string>& lines, size_t line, const std::string& cwd) {
  origin o;
  for (size_t i = 0; i < lines.size() && i < line; ++i) {
    const std::string& l = lines[i];
    size_t at = 0;
    if (directive_operands(l, ".file", at)) {
      long n = 0;
      std::string first, second;
      size_t after_number = at;
      if (!number(l, after_number, n)) {
        if (quoted(l, at, first) && o.main_file.empty())
          o.main_file = first;
        continue;
      }
      at = after_number;
      if (!quoted(l, at, first))
        continue;
      std::string path = first;
      // One string is the name alone, two are directory and name: "/usr/include" "io.h" gives
      // /usr/include/io.h. The directory is left off when the name is absolute or empty, or when
      // the directory is empty or equals `cwd`.
      if (quoted(l, at, second))
        path = second.empty() || second[0] == '/' || first.empty() || first == cwd
                   ? second
                   : first + "/" + second;
      if (!cwd.empty() && path.compare(0, cwd.size() + 1, cwd + "/") == 0)
        path = path.substr(cwd.size() + 1);
      o.files[n] = path;
    } else if (directive_operands(l, ".loc", at)) {
      long n = 0, ln = 0;
      // A number that no earlier `.file` declared leaves the previous position in place; count()
      // also keeps operator[] from adding an empty name.
      if (number(l, at, n) && number(l, at, ln) && o.files.count(n)) {
        o.loc_file = o.files[n];
        o.loc_line = ln;
      }
    } else if (directive_operands(l, ".type", at)) {
      skip_blanks(l, at);
      size_t comma = l.find(',', at);
      if (comma != std::string::npos && l.find("@function", comma) != std::string::npos)
        o.function = l.substr(at, comma - at);
    }
  }
  return o;
}

}  // namespace

bool is_temporary_assembly(const std::string& display_name) {
  return display_name == "{standard input}" || components::is_temporary_assembly_name(display_name);
}

std::string generated_from(const std::string& assembly) {
  // Line by line up to the first ".file": the compiler proper writes it first.
  for (size_t start = 0; start < assembly.size();) {
    size_t end = assembly.find('\n', start);
    if (end == std::string::npos)
      end = assembly.size();
    std::string l = assembly.substr(start, end - start);
    start = end + 1;
    size_t at = 0;
    std::string name;
    long n;
    if (!directive_operands(l, ".file", at))
      continue;
    size_t probe = at;
    if (number(l, probe, n) || !quoted(l, at, name))
      continue;
    // The first unnumbered `.file` with a string decides: an assembler source there gives ""
    // without looking further.
    for (const char* tail : {".s", ".S", ".sx", ".asm"})
      if (ends_with(name, tail))
        return "";
    return name;
  }
  return "";
}

std::string point_at_c_source(const std::string& messages, const std::string& display_name,
                              const std::string& assembly, const std::string& cwd) {
  std::vector<std::string> lines = lines_of(assembly);
  std::string out, main_file;
  bool rewrote_error = false;
  std::istringstream in(messages);
  std::string m;
  while (std::getline(in, m)) {
    std::string rest = m.size() > display_name.size() + 1 ? m.substr(display_name.size() + 1) : "";
    size_t at = 0;
    long line = 0, column = 0;
    std::string kind;
    // The order matters, since each step starts where the last left `at`: for "11:2: error: x" it
    // ends on the colon after the 2.
    bool about_it = m.compare(0, display_name.size() + 1, display_name + ":") == 0 &&
                    number(rest, at, line) && at < rest.size() && rest[at++] == ':' &&
                    number(rest, at, column) && rest.compare(at, 2, ": ") == 0;
    if (about_it) {
      size_t colon = rest.find(": ", at + 2);
      kind = colon == std::string::npos ? "" : rest.substr(at + 2, colon - at - 2);
      about_it = kind == "error" || kind == "warning" || kind == "note" || kind == "remark";
      at = colon + 2;
    }
    if (!about_it || line <= 0) {
      out += m + "\n";
      continue;
    }
    origin o = origin_of_line(lines, static_cast<size_t>(line), cwd);
    main_file = o.main_file;
    // With no `.loc` there is no C line to give, so the file stands alone rather than beside a
    // line number of the assembly.
    std::string where =
        o.loc_file.empty() ? o.main_file : o.loc_file + ":" + std::to_string(o.loc_line);
    out += where + ": " + kind + ": " + rest.substr(at) + " (in the assembly generated from " +
           o.main_file + (o.function.empty() ? "" : " for function '" + o.function + "'") + ")\n";
    rewrote_error = rewrote_error || kind == "error";
  }
  if (rewrote_error)
    out += "as: note: the assembly generated from " + main_file +
           " was a temporary file; compile with -save-temps to keep it\n";
  return out;
}

}  // namespace tern::as
