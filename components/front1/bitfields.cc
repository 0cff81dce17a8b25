#include "components/front1/bitfields.h"

#include "components/front1/ast_dump.h"

#include <sstream>
#include <vector>

namespace tern::front1 {

namespace {

// The types whose plain bit-fields the option would make unsigned. Plain char is signed in
// this compiler unless "-funsigned-char" is given; both spellings are listed, since a char
// bit-field is rare and being strict costs little.
bool is_signed_integer(const std::string& canonical) {
  static const char* const names[] = {"int",           "short",  "long",      "long long",
                                      "signed char",   "char",   "short int", "long int",
                                      "long long int", "__int24"};
  for (const char* n : names)
    if (canonical == n)
      return true;
  return false;
}

// The last quoted type of a dump line: "'myint':'int'" gives "int", "'int'" gives "int".
std::string canonical_type(const std::string& line, std::string& written) {
  size_t end = line.rfind('\'');
  if (end == std::string::npos || end == 0)
    return "";
  size_t begin = line.rfind('\'', end - 1);
  if (begin == std::string::npos)
    return "";
  std::string last = line.substr(begin + 1, end - begin - 1);
  // "'myint':'int'": the written type comes before ":".
  if (begin >= 2 && line[begin - 1] == ':' && line[begin - 2] == '\'') {
    size_t wbegin = line.rfind('\'', begin - 3);
    written = wbegin == std::string::npos ? last : line.substr(wbegin + 1, begin - 2 - wbegin - 1);
  } else {
    written = last;
  }
  return last;
}

}  // namespace

std::optional<signed_bitfield> find_signed_bitfield(const std::string& dump) {
  std::vector<std::string> lines = dump_lines(dump);
  location_tracker where;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    where.update(l);
    size_t decl = l.find("FieldDecl ");
    if (decl == std::string::npos)
      continue;
    // A bit-field's width is its first child, a constant expression.
    if (i + 1 >= lines.size() || lines[i + 1].find("ConstantExpr ") == std::string::npos)
      continue;
    std::string written;
    std::string canonical = canonical_type(l, written);
    if (!is_signed_integer(canonical))
      continue;
    // The name is the word before the first quote.
    size_t quote = l.find('\'');
    std::string before = l.substr(0, quote == std::string::npos ? l.size() : quote);
    while (!before.empty() && before.back() == ' ')
      before.pop_back();
    std::string name = before.substr(before.rfind(' ') + 1);
    signed_bitfield found{name, written, ""};
    if (!where.file.empty() && !where.line.empty())
      found.location = where.file + ":" + where.line;
    return found;
  }
  return std::nullopt;
}

}  // namespace tern::front1
