// Small text helpers the components' argument parsers share.
#pragma once

#include <algorithm>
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

}  // namespace tern::components
