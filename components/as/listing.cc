/*
 * Builds the listing by joining the source with the disassembly of its object on line numbers.
 * listing_source prepares the text to assemble for this: it blanks the line information the input
 * carries but keeps the line count, so that addresses lead back to lines of the input.
 * make_listing then has code_by_line sort the disassembly by source line and walks the source
 * once, printing each listed line with its code. For the kind "h" it also passes the lines to a
 * high_level_source, which remembers files and positions and so must see them in source order.
 */
#include "components/as/listing.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "components/as/source_filter.h"

namespace tern::as {

namespace {

// One line of disassembled code. A source line has several when it produced more than one
// instruction, as a macro call can.
struct code_piece {
  std::string section;
  unsigned long address;
  std::string bytes;  // "11 24"
};

// Reads "; FILE:LINE" markers and "   ADDR: BYTES \tMNEMONIC" lines of the disassembly.
std::map<int, std::vector<code_piece>> code_by_line(const std::string& disassembly,
                                                    const std::string& display_name) {
  std::map<int, std::vector<code_piece>> by_line;
  std::istringstream in(disassembly);
  std::string line, section;
  // 0 means that no line of the listed source is in force; code met then is skipped.
  int current = 0;
  const std::string section_head = "Disassembly of section ";
  while (std::getline(in, line)) {
    if (line.compare(0, section_head.size(), section_head) == 0) {
      section = line.substr(section_head.size());
      if (!section.empty() && section.back() == ':')
        section.pop_back();
      // Code ahead of the new section's first marker must not be charged to the last line of the
      // previous section.
      current = 0;
      continue;
    }
    // A line marker: "FILE:LINE" (or "; FILE:LINE"), not indented.
    std::string marker = line.compare(0, 2, "; ") == 0 ? line.substr(2) : line;
    // The last colon splits the marker, so the file name may hold colons itself. Code lines are
    // indented and fail the test on the first character; a label line such as "00000000 <f>:" has
    // no digits after its colon.
    size_t mcolon = marker.rfind(':');
    if (!marker.empty() && marker[0] != ' ' && mcolon != std::string::npos && mcolon > 0 &&
        mcolon + 1 < marker.size() &&
        marker.find_first_not_of("0123456789", mcolon + 1) == std::string::npos) {
      std::string file = marker.substr(0, mcolon);
      // The marker may carry a directory: for the name "x.s", "/w/x.s:12" matches and "/w/ax.s:12"
      // does not, as the slash is compared too. Another file's marker sets current to 0, which
      // drops its code.
      bool ours =
          file == display_name || (file.size() > display_name.size() &&
                                   file.compare(file.size() - display_name.size() - 1,
                                                std::string::npos, "/" + display_name) == 0);
      current = ours ? atoi(marker.c_str() + mcolon + 1) : 0;
      continue;
    }
    size_t colon = line.find(':');
    if (current == 0 || colon == std::string::npos)
      continue;
    std::string addr = line.substr(0, colon);
    size_t first = addr.find_first_not_of(' ');
    // What stands before the colon must be a hexadecimal address, which keeps label lines and
    // other text out.
    if (first == std::string::npos ||
        addr.find_first_not_of("0123456789abcdef", first) != std::string::npos)
      continue;
    std::string rest = line.substr(colon + 1);
    while (!rest.empty() && (rest.front() == '\t' || rest.front() == ' '))
      rest.erase(rest.begin());
    // The bytes end at the tab before the mnemonic: "   4: 11 24 \tclr r1" gives address 4 and "11
    // 24". Without a tab the whole rest is taken.
    size_t tab = rest.find('\t');
    std::string bytes = rest.substr(0, tab);
    while (!bytes.empty() && bytes.front() == ' ')
      bytes.erase(bytes.begin());
    while (!bytes.empty() && bytes.back() == ' ')
      bytes.pop_back();
    by_line[current].push_back({section, strtoul(addr.c_str() + first, nullptr, 16), bytes});
  }
  return by_line;
}

// True for preprocessor line markers, .loc and numbered .file directives. The character behind the
// directive's name is tested too, so ".locals" is not taken for ".loc".
bool is_line_information(const std::string& line) {
  size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos)
    return false;
  std::string_view text(line.c_str() + first);
  // Gives the text behind head with its blanks skipped, or an empty view when head does not match
  // or nothing follows; the result must be tested for empty before its first character is read.
  auto word_after = [&](std::string_view head) -> std::string_view {
    if (text.substr(0, head.size()) != head)
      return {};
    std::string_view rest = text.substr(head.size());
    size_t start = rest.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view{} : rest.substr(start);
  };
  // "# 12 \"file\"" (and "#line 12"): a line marker of the preprocessor.
  std::string_view after_hash = word_after("#");
  if (!after_hash.empty() &&
      (isdigit(static_cast<unsigned char>(after_hash[0])) || after_hash.substr(0, 4) == "line"))
    return true;
  if (text.substr(0, 4) == ".loc" && (text.size() == 4 || text[4] == ' ' || text[4] == '\t'))
    return true;
  // ".file 1 \"name\"" names a file of the line table; ".file \"name\"" only the unit.
  std::string_view after_file = word_after(".file");
  return text.substr(0, 5) == ".file" && text.size() > 5 && (text[5] == ' ' || text[5] == '\t') &&
         !after_file.empty() && isdigit(static_cast<unsigned char>(after_file[0]));
}

// Reads the quoted strings of a directive's operands ("dir" "name"), undoing the escapes the
// compiler writes (\\, \", octal \NNN).
std::vector<std::string> quoted_operands(std::string_view text) {
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"')
      continue;
    std::string word;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] != '\\' || i + 1 >= text.size()) {
        word += text[i];
        continue;
      }
      ++i;
      if (text[i] >= '0' && text[i] <= '7') {
        int value = 0;
        // Up to three octal digits make one character: \101 is 64 + 0 + 1 = 65, an "A". The loop
        // ends one past the last digit, so i steps back for the increment of the enclosing loop.
        for (int n = 0; n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++n, ++i)
          value = value * 8 + (text[i] - '0');
        --i;
        word += static_cast<char>(value);
      } else {
        word += text[i] == 'n' ? '\n' : text[i] == 't' ? '\t' : text[i];
      }
    }
    words.push_back(word);
  }
  return words;
}

// The C source lines that ".file N" and ".loc N LINE" directives of compiler output point at,
// listed before the assembly that a line produced (the "h" kind of listing).
class high_level_source {
public:
  // The lines to list before `text`, one of the listed source's lines.
  std::string lines_before(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
      return {};
    std::string_view t = std::string_view(text).substr(first);
    if (t.substr(0, 5) == ".file" && t.size() > 5 && (t[5] == ' ' || t[5] == '\t')) {
      char* end = nullptr;
      std::string rest(t.substr(5));
      long number = strtol(rest.c_str(), &end, 10);
      // No number was read: this form of .file names only the unit, and no .loc can refer to it.
      if (end == rest.c_str())
        return {};
      std::vector<std::string> names = quoted_operands(std::string_view(end));
      if (names.empty())
        return {};
      const std::string& name = names.size() > 1 ? names[1] : names[0];
      std::string path = name;
      if (names.size() > 1 && !name.empty() && name[0] != '/' && !names[0].empty())
        path = names[0] + "/" + name;
      // The C file is read whole when its number is defined. One that cannot be opened has no
      // lines, so each .loc into it lists nothing.
      files_[number] = {name, path, read_lines(path), 0};
      return {};
    }
    if (t.substr(0, 4) != ".loc" || t.size() <= 4 || (t[4] != ' ' && t[4] != '\t'))
      return {};
    long number = 0, line = 0;
    if (sscanf(std::string(t.substr(4)).c_str(), "%ld %ld", &number, &line) != 2)
      return {};
    auto it = files_.find(number);
    if (it == files_.end() || line <= 0)
      return {};
    source_file& f = it->second;
    // A line beyond the file's end lists nothing, and neither does a repeat of the last position,
    // as when ".loc 1 3 7" is followed by ".loc 1 3 9".
    if (line > static_cast<long>(f.lines.size()) || (number == last_file_ && line == last_line_))
      return {};
    // Forward: the lines not listed yet up to this one; backward: this line alone.
    long from = line > f.listed ? f.listed + 1 : line;
    std::string out;
    char head[32];
    // C lines count from 1 and the vector from 0; line was checked against the size above, so the
    // index stays in range.
    for (long n = from; n <= line; ++n) {
      snprintf(head, sizeof head, "%4ld:", n);
      out += head + f.name + " **** " + f.lines[n - 1] + "\n";
    }
    f.listed = std::max(f.listed, line);
    last_file_ = number;
    last_line_ = line;
    return out;
  }

private:
  // A file defined by a numbered .file: name is what the listing shows, path what is opened.
  struct source_file {
    std::string name;
    std::string path;
    std::vector<std::string> lines;
    long listed;  // the highest line listed so far
  };

  static std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
      lines.push_back(line);
    return lines;
  }

  std::map<long, source_file> files_;
  // The position listed last, over all files; -1 equals no line that gets as far as the
  // comparison.
  long last_file_ = -1;
  long last_line_ = -1;
};

}  // namespace

std::string listing_source(const std::string& prepared) {
  std::istringstream in(prepared);
  std::string line, out;
  bool in_debug_section = false;
  bool first_marker = true;
  while (std::getline(in, line)) {
    size_t first = line.find_first_not_of(" \t");
    std::string_view text =
        first == std::string::npos ? std::string_view{} : std::string_view(line).substr(first);
    // Each of these directives decides anew, so a debugging section lasts until the next one that
    // names another kind of section.
    if (text.substr(0, 8) == ".section" || text.substr(0, 5) == ".text" ||
        text.substr(0, 5) == ".data" || text.substr(0, 4) == ".bss")
      in_debug_section =
          text.substr(0, 8) == ".section" && text.find(".debug_") != std::string_view::npos;
    // The first marker is the one that makes the input's lines count from 1.
    bool keep_marker = first_marker && text.substr(0, 1) == "#" && is_line_information(line);
    // Only a kept "#" marker uses up the exception; a numbered .file or a .loc ahead of it does
    // not.
    if (keep_marker)
      first_marker = false;
    if (keep_marker || (!in_debug_section && !is_line_information(line)))
      out += line;
    // Written for blanked lines too, since dropping one would shift the numbers of the lines after
    // it.
    out += '\n';
  }
  return out;
}

std::string make_listing(const std::string& source, const std::string& display_name,
                         const std::string& disassembly, const std::string& symbols,
                         const std::string& kinds) {
  std::string out = "AVR assembler listing of " + display_name + "\n\n";
  // "h" implies "l", because the C lines are placed among the assembly lines.
  bool lines = kinds.find('l') != std::string::npos || kinds.find('h') != std::string::npos;
  bool high_level = kinds.find('h') != std::string::npos;
  bool omit_debugging = kinds.find('d') != std::string::npos;
  high_level_source c_source;
  if (lines) {
    auto by_line = code_by_line(disassembly, display_name);
    std::istringstream in(source);
    std::string text;
    char head[64];
    int nolist = 0;  // how many ".nolist" are open: lines are listed while none is
    for (int number = 1; std::getline(in, text); ++number) {
      std::string word = statement_word(text);
      if (word == ".nolist")
        ++nolist;
      // Taken after .nolist is counted and before .list is, so both directives of a pair are left
      // out themselves. A .list with no .nolist open leaves the count at 0 and is listed.
      bool listed = nolist == 0;
      if (word == ".list" && nolist > 0)
        --nolist;
      if (!listed)
        continue;
      // This comes before the test for "d", which may leave out the very .loc that brings the C
      // lines.
      if (high_level)
        out += c_source.lines_before(text);
      if (omit_debugging && is_line_information(text))
        continue;
      auto it = by_line.find(number);
      if (it == by_line.end() || it->second.empty()) {
        snprintf(head, sizeof head, "%6d              ", number);
        out += head;
        out += "\t" + text + "\n";
        continue;
      }
      bool first = true;
      // The source text goes beside the first piece; further pieces follow on lines with the same
      // number and only their address and bytes.
      for (const code_piece& p : it->second) {
        snprintf(head, sizeof head, "%6d %04lx %-12s", number, p.address, p.bytes.c_str());
        out += head;
        out += first ? "\t" + text + "\n" : "\n";
        first = false;
      }
    }
  }
  if (kinds.find('s') != std::string::npos)
    out += "\nDEFINED SYMBOLS\n" + symbols;
  return out;
}

}  // namespace tern::as
