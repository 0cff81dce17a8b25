#include "components/as/source_filter.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace tern::as {

namespace {

// The blanks of the "C" locale, which the assembler runs in.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Directives whose only content is stabs debugging information or function bracketing for
// it, and the listing controls, which the listing honours from the source itself.
bool is_dropped_directive(std::string_view word) {
  if (word.size() < 5 || word[0] != '.')
    return false;
  return word == ".func" || word == ".endfunc" || word == ".stabs" || word == ".stabn" ||
         word == ".stabd" || word == ".list" || word == ".nolist";
}

// The first word of a statement, after any labels ("name:" or "1:").
std::string_view first_directive(std::string_view line, size_t& at) {
  size_t i = 0;
  for (;;) {
    while (i < line.size() && is_blank(line[i]))
      ++i;
    size_t start = i;
    while (i < line.size() && !is_blank(line[i]) && line[i] != ':')
      ++i;
    if (i < line.size() && line[i] == ':' && i > start) {
      ++i;  // a label: look at what follows it
      continue;
    }
    at = start;
    return line.substr(start, i - start);
  }
}

// Whether `piece` occurs in `text`, found with the C library's substring search (the
// string classes compare at every occurrence of the first character).
bool contains(std::string_view text, std::string_view piece) {
  return memmem(text.data(), text.size(), piece.data(), piece.size()) != nullptr;
}

// Calls `each` with every line of `text` (without its newline), as std::getline splits them.
template <typename F> void for_each_line(std::string_view text, F each) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    if (!each(text.substr(start, end - start)))
      return;
    start = end + 1;
  }
}

// "lo8(pm(x))" and its kin are what hand-written sources and older compilers write;
// LLVM's assembler has the combined operators "pm_lo8(x)" for them.
std::string rewrite_program_memory_operators(const std::string& line) {
  static const struct {
    const char* from;
    const char* to;
  } pairs[] = {{"lo8(pm(", "pm_lo8("},
               {"hi8(pm(", "pm_hi8("},
               {"hh8(pm(", "pm_hh8("},
               {"hlo8(pm(", "pm_hh8("}};
  std::string out = line;
  for (const auto& p : pairs) {
    std::string from = p.from;
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at)) {
      // Only a whole word: "xlo8(pm(" is somebody's macro.
      if (at > 0 && (isalnum(static_cast<unsigned char>(out[at - 1])) || out[at - 1] == '_')) {
        at += from.size();
        continue;
      }
      // Find the closing parenthesis of the inner operator and drop the outer one after it.
      size_t depth = 2, j = at + from.size();
      for (; j < out.size() && depth > 0; ++j) {
        if (out[j] == '(')
          ++depth;
        else if (out[j] == ')')
          --depth;
        if (depth == 1)
          break;
      }
      if (j >= out.size() || depth != 1) {
        at += from.size();
        continue;
      }
      // j is the inner ")"; the outer ")" must follow (blanks allowed).
      size_t k = j + 1;
      while (k < out.size() && out[k] == ' ')
        ++k;
      if (k >= out.size() || out[k] != ')') {
        at += from.size();
        continue;
      }
      std::string inner = out.substr(at + from.size(), j - at - from.size());
      out = out.substr(0, at) + p.to + inner + ")" + out.substr(k + 1);
      at += strlen(p.to);
    }
  }
  return out;
}

std::string quote(const std::string& name) {
  std::string quoted;
  for (char c : name) {
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted;
}

bool has_file_directive(std::string_view source) {
  if (!contains(source, ".file"))
    return false;
  bool found = false;
  for_each_line(source, [&](std::string_view line) {
    size_t at = 0;
    found = first_directive(line, at) == ".file";
    return !found;
  });
  return found;
}

// Appends `line` with the rewrites of prepare_source applied; `may_name_pm` is false when the
// text holds no "(pm(" at all.
void append_filtered(std::string& out, std::string_view line, bool may_name_pm) {
  size_t at = 0;
  if (is_dropped_directive(first_directive(line, at))) {
    out.append(line.substr(0, at));  // keep any label in front of it
    return;
  }
  if (!may_name_pm || !contains(line, "(pm(")) {
    out.append(line);
    return;
  }
  out += rewrite_program_memory_operators(std::string(line));
}

}  // namespace

std::string statement_word(const std::string& line) {
  size_t at = 0;
  return std::string(first_directive(line, at));
}

std::string source_file_name(const std::string& source, const std::string& display_name) {
  // Preprocessed source begins with a line marker: # 1 "name"
  size_t i = 0;
  while (i < source.size() && (source[i] == '\n' || source[i] == ' '))
    ++i;
  if (i < source.size() && source[i] == '#') {
    size_t open = source.find('"', i);
    size_t eol = source.find('\n', i);
    if (open != std::string::npos && (eol == std::string::npos || open < eol)) {
      std::string name;
      for (size_t j = open + 1; j < source.size() && source[j] != '\n'; ++j) {
        if (source[j] == '\\' && j + 1 < source.size()) {
          name += source[++j];
        } else if (source[j] == '"') {
          if (!name.empty())
            return name;
          break;
        } else {
          name += source[j];
        }
      }
    }
  }
  return display_name;
}

std::string filter_line(const std::string& line) {
  std::string out;
  append_filtered(out, line, true);
  return out;
}

std::string prepare_source(const std::string& source, const std::string& display_name,
                           bool tiny_core) {
  std::string out;
  out.reserve(source.size() + 256);
  out += "__SP_H__ = 0x3e\n__SP_L__ = 0x3d\n__SREG__ = 0x3f\n__RAMPZ__ = 0x3b\n";
  out +=
      tiny_core ? "__tmp_reg__ = 16\n__zero_reg__ = 17\n" : "__tmp_reg__ = 0\n__zero_reg__ = 1\n";
  // The object names its source file as the assembler's callers name it (for preprocessed
  // source, the file before preprocessing), however the text reached the assembler.
  if (!has_file_directive(source))
    out += "\t.file \"" + quote(source_file_name(source, display_name)) + "\"\n";
  out += "# 1 \"" + quote(display_name) + "\"\n";
  bool may_name_pm = contains(source, "(pm(");
  for_each_line(source, [&](std::string_view line) {
    append_filtered(out, line, may_name_pm);
    out += '\n';
    return true;
  });
  return out;
}

}  // namespace tern::as
