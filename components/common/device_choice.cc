/*
 * Turns the device table's text into entries and answers questions about a device name from them.
 * choose_device looks the name up as a device and then as a family, and returns either the traits
 * with macros and stack feature, or an error. For an unknown name the error draws on
 * nearest_device_names, which ranks families and devices by edit distance. The functions keep no
 * state between calls; the caller passes the parsed table to each lookup.
 */
#include "components/common/device_choice.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace tern::components {

namespace {

// The number of single-character insertions, deletions and substitutions from a to b.
size_t edit_distance(const std::string& a, const std::string& b) {
  // One row of the distance table is enough: row[j] holds the distance from the part of a handled
  // so far to the first j characters of b. It starts as 0, 1, 2, ... because an empty a needs j
  // insertions.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Overwriting row[j] would lose the value the next column needs for a substitution, so the old
    // one is carried along in diagonal.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The order matters twice: it is the order of families in the device list, and families come ahead
// of devices among equally near names. A device whose family is not named here does not appear in
// device_list_text.
constexpr const char* family_names[] = {
    "avr1",      "avr2",      "avr25",     "avr3",      "avr31",    "avr35",
    "avr4",      "avr5",      "avr51",     "avr6",      "avrtiny",  "avrxmega2",
    "avrxmega3", "avrxmega4", "avrxmega5", "avrxmega6", "avrxmega7"};

}  // namespace

std::vector<device_entry> parse_device_entries(const std::string& text) {
  std::vector<device_entry> table;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A comment is cut off before the fields are counted, so a line that is all comment yields no
    // words and is skipped.
    if (size_t hash = line.find('#'); hash != std::string::npos)
      line.erase(hash);
    std::istringstream words(line);
    device_entry e;
    std::string ram_start, llvm;
    // The chain fails if a field is missing or flash is not a number, and then nothing is added.
    // Words after the seventh are ignored, and ram_start is read only to reach the fields behind
    // it.
    if (words >> e.name >> e.family >> e.variant >> e.flash >> ram_start >> e.macro >> llvm) {
      e.llvm = llvm == "yes";
      table.push_back(std::move(e));
    }
  }
  return table;
}

std::vector<device_entry> read_device_entries(const std::string& path) {
  // A file that cannot be opened gives an empty text and so an empty table, with no error raised
  // here.
  std::ifstream in(path, std::ios::binary);
  return parse_device_entries(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::optional<std::string> family_of(const std::string& device,
                                     const std::vector<device_entry>& table) {
  // Family names are tried first, so they resolve even with an empty table.
  if (find_family(device))
    return device;
  for (const device_entry& e : table)
    if (e.name == device)
      return e.family;
  return std::nullopt;
}

std::vector<std::string> nearest_device_names(const std::string& name,
                                              const std::vector<device_entry>& table,
                                              size_t limit) {
  std::vector<std::string> candidates(std::begin(family_names), std::end(family_names));
  for (const device_entry& e : table)
    candidates.push_back(e.name);
  // Only the typed name is lowered; the candidates are compared as the table spells them.
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A name is near when a third of it or less is wrong.
  size_t allowed = std::max<size_t>(1, lower.size() / 3);
  std::vector<std::pair<size_t, std::string>> near;
  for (const std::string& c : candidates)
    if (size_t d = edit_distance(lower, c); d <= allowed)
      near.emplace_back(d, c);
  // Being stable, the sort keeps families first and then table order among names at the same
  // distance.
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  // Only ties with the best distance are kept: "atmega328x" is one edit from both "atmega328" and
  // "atmega328p", so both are offered. near.front() is only reached inside the loop, so an empty
  // list is fine.
  for (const auto& [distance, c] : near)
    if (names.size() < limit && distance == near.front().first)
      names.push_back(c);
  return names;
}

device_choice choose_device(const std::string& device, const std::vector<device_entry>& table,
                            bool generates_code) {
  device_choice choice;
  const device_entry* entry = nullptr;
  for (const device_entry& e : table)
    if (e.name == device)
      entry = &e;
  // Without an entry the name itself is tried as a family, which is how "-mmcu=avr5" works. An
  // entry whose family is not known ends in the same error as an unknown device.
  const family_traits* traits = find_family(entry ? entry->family : device);
  if (!traits) {
    choice.error = "unknown device '" + device + "' in '-mmcu=" + device + "'";
    std::vector<std::string> near = nearest_device_names(device, table);
    // Each separator closes the previous quote and opens the next, and the last quote is closed
    // after the loop. Three names read: did you mean "a", "b" or "c"?
    for (size_t i = 0; i < near.size(); ++i)
      choice.error += (i == 0                 ? "; did you mean \""
                       : i + 1 == near.size() ? "\" or \""
                                              : "\", \"") +
                      near[i];
    choice.error += near.empty() ? "" : "\"?";
    choice.error += " (--target-help lists the devices)";
    return choice;
  }
  // This refusal holds even when no code is generated, unlike the avr1 one below, which lets
  // assembler source be preprocessed.
  if (entry && !entry->llvm) {
    choice.error = "device '" + device +
                   "' is not one that LLVM's AVR code generator knows, so "
                   "C and assembler cannot be translated for it; the C library supports it as "
                   "a member of family " +
                   entry->family;
    return choice;
  }
  if (generates_code && std::string(traits->name) == "avr1") {
    choice.error = "C cannot be compiled for '" + device +
                   "': the avr1 family has no RAM and "
                   "no instructions that load from or store to data memory, and LLVM generates "
                   "no code for it; write the program in assembler (a .S file)";
    return choice;
  }
  // Set only after every refusal has returned, so a null traits goes together with a filled error.
  // The defines are assigned here and must come before the macros appended below.
  choice.traits = traits;
  choice.defines = device_macros(device, *traits);
  // A device has an 8-bit stack pointer (no SPH) exactly when the C library builds it in a
  // tiny-stack variant; a family name stands for the variant with the full stack pointer.
  // LLVM's own idea of it differs for some devices (all of avrtiny, at90s4414/4434), so it is
  // always given.
  bool small_stack = entry && entry->variant.ends_with("tiny-stack");
  choice.target_features.push_back(small_stack ? "+smallstack" : "-smallstack");
  if (small_stack)
    choice.defines.push_back("-D__AVR_SP8__=1");
  // The C library's headers select the device by this macro; the compiler proper's own may be
  // spelled differently.
  if (entry)
    choice.defines.push_back("-D" + entry->macro + "=1");
  return choice;
}

std::string device_list_text(const std::vector<device_entry>& table) {
  std::map<std::string, std::vector<std::string>> by_family;
  for (const device_entry& e : table)
    by_family[e.family].push_back(e.name);
  // Grouping keeps table order within a family, while the outer loop sets the order of families
  // and skips those without devices.
  std::string text = "Known devices (-mmcu=), by architecture family:\n";
  for (const char* family : family_names) {
    auto it = by_family.find(family);
    if (it == by_family.end())
      continue;
    std::string line = std::string("  ") + family + ":";
    for (const std::string& name : it->second) {
      // The 1 counts the blank before the name. A continuation starts with three blanks, so its
      // first name stands in the fifth column.
      if (line.size() + 1 + name.size() > 78) {
        text += line + "\n";
        line = "   ";
      }
      line += " " + name;
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace tern::components
