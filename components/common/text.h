// Small text helpers the components' argument parsers share.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace tern::components {

/// Returns true if `text` begins with `head`.
inline bool starts_with(const std::string& text, const char* head) {
  return text.compare(0, strlen(head), head) == 0;
}

/// Appends `text` to `list` unless it is there already.
inline void add_once(std::vector<std::string>& list, const std::string& text) {
  if (std::find(list.begin(), list.end(), text) == list.end())
    list.push_back(text);
}

/// The names in `text` as the assembler and the linker's expressions spell them (letters,
/// digits, '_', '.' and '$', not starting with a digit), in order: "__stack=0x8ff" gives
/// "__stack", "call f\n\tlds r24, hi8(x)" gives "call", "f", "lds", "r24", "hi8", "x".
inline std::vector<std::string> identifiers_in(const std::string& text) {
  auto part = [](unsigned char c) { return isalnum(c) || c == '_' || c == '.' || c == '$'; };
  std::vector<std::string> names;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    if (isdigit(c)) {
      while (i < text.size() && part(text[i]))
        ++i;  // a number, such as 0x800100, or a local label such as 1b
    } else if (part(c)) {
      size_t start = i;
      while (i < text.size() && part(text[i]))
        ++i;
      names.push_back(text.substr(start, i - start));
    } else {
      ++i;
    }
  }
  return names;
}

}  // namespace tern::components
