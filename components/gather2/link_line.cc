/*
 * Turns a linker command line into a link_line and edits it for the link that follows. Response
 * files must be expanded first, because read_link_line takes each word at face value and would
 * list an unexpanded "@file" as an input. Parsing keeps the linker's words in order and records
 * the input files as positions in that list, so the list must not change while those positions are
 * in use. The recorded options then drive the later steps: library names and directories give
 * archive paths, and the positions let one object stand in for several inputs.
 */
#include "components/gather2/link_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "components/common/messages.h"
#include "components/common/text.h"
#include "support/response_words.h"

namespace tern::gather2 {

namespace {

using components::identifiers_in;
using components::starts_with;

// The linker's options whose argument may be the next word; the linker takes long options
// after one dash as after two.
const std::set<std::string>& options_with_argument() {
  // A name missing here has its separate argument taken for an input file. The one-letter names
  // serve twice: read_link_line also uses them to split joined forms such as "-Ldir".
  static const std::set<std::string> names = {"a",
                                              "A",
                                              "b",
                                              "c",
                                              "e",
                                              "f",
                                              "F",
                                              "G",
                                              "h",
                                              "I",
                                              "l",
                                              "L",
                                              "m",
                                              "o",
                                              "O",
                                              "R",
                                              "T",
                                              "u",
                                              "y",
                                              "Y",
                                              "z",
                                              "dT",
                                              "Tbss",
                                              "Tdata",
                                              "Ttext",
                                              "Ttext-segment",
                                              "Trodata-segment",
                                              "Tldata-segment",
                                              "Map",
                                              "rpath",
                                              "rpath-link",
                                              "architecture",
                                              "format",
                                              "mri-script",
                                              "entry",
                                              "auxiliary",
                                              "filter",
                                              "gpsize",
                                              "soname",
                                              "library",
                                              "library-path",
                                              "output",
                                              "just-symbols",
                                              "script",
                                              "undefined",
                                              "trace-symbol",
                                              "defsym",
                                              "wrap",
                                              "section-start",
                                              "image-base",
                                              "oformat",
                                              "retain-symbols-file",
                                              "dynamic-linker",
                                              "default-script",
                                              "version-script",
                                              "dynamic-list",
                                              "require-defined",
                                              "hash-style",
                                              "exclude-libs",
                                              "plugin",
                                              "plugin-opt",
                                              "dependency-file",
                                              "assert",
                                              "sort-section",
                                              "unique",
                                              "version-exports-section",
                                              "section-ordering-file"};
  return names;
}

// The option name of `word` (without its dashes and a joined "=value"), "" for a non-option.
std::string option_name(const std::string& word) {
  // Callers may read word[1] once the name is non-empty, because shorter words end here.
  if (word.size() < 2 || word[0] != '-')
    return "";
  std::string name = word.substr(word[1] == '-' ? 2 : 1);
  // Only the first "=" ends the name, so "--defsym=x=1" gives "defsym" and the rest stays in the
  // value.
  return name.substr(0, name.find('='));
}

// Records what the option `name` with `value` tells about the link.
void take_option(const std::string& name, const std::string& value, link_line& line) {
  if (name == "L" || name == "library-path") {
    line.library_dirs.push_back(value);
  } else if (name == "l" || name == "library") {
    line.libraries.push_back(value);
  } else if (name == "u" || name == "undefined" || name == "e" || name == "entry" ||
             name == "require-defined") {
    // These symbols end up in the set of names the optimiser is told to keep, since the line
    // refers to them from outside the program's IR.
    line.named_symbols.push_back(value);
  } else if (name == "defsym") {
    // In "start=main+2" the first name is the one being defined, so it alone counts as redefined,
    // while both "start" and "main" count as named.
    std::vector<std::string> names = identifiers_in(value);
    if (!names.empty())
      line.redefined_symbols.push_back(names.front());
    line.named_symbols.insert(line.named_symbols.end(), names.begin(), names.end());
  } else if (name == "wrap") {
    line.wrapped_symbols.push_back(value);
    // With "--wrap=foo" the linker sends references to foo to __wrap_foo and those to __real_foo
    // to foo, so all three names matter to the link.
    for (const char* prefix : {"", "__wrap_", "__real_"})
      line.named_symbols.push_back(prefix + value);
  } else if (name == "T" || name == "script" || name == "dT" || name == "default-script") {
    line.scripts.push_back(value);
  } else if (name == "o" || name == "output") {
    // A later "-o" replaces an earlier one.
    line.output = value;
  } else if (name == "Map") {
    line.map = value;
  } else if (name == "r" || name == "relocatable" || name == "i" || name == "Ur") {
    line.relocatable = true;
  }
}

}  // namespace

// Adds nothing between words itself, so separating and quoting them rests with
// append_response_word.
std::string response_file_text(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words)
    append_response_word(text, word);
  return text;
}

// Replaces each "@file" word by the words in that file, nested files included, at the same place
// in the line. On failure `args` is left as it was and a message has been printed. `expanded` is
// only ever set to true, so the caller must start it at false.
bool expand_response_files(std::vector<std::string>& args, bool& expanded) {
  std::vector<std::string> chain;  // the files being read, outermost first
  std::vector<std::string> out;
  bool ok = true;
  // A lambda cannot name itself, so it receives itself as `self` in order to recurse.
  auto expand = [&](auto& self, const std::string& word) -> void {
    if (word.size() < 2 || word[0] != '@') {
      out.push_back(word);
      return;
    }
    std::string name = word.substr(1);
    // O_NONBLOCK keeps the open from waiting when the name is a FIFO that has no writer yet.
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      if (fd >= 0)
        close(fd);
      out.push_back(word);  // no such file: the word stays, as the linker leaves it
      return;
    }
    std::string text;
    std::string why = read_response_file(fd, text);
    // Closed before the nested files are expanded, so depth of nesting does not use up
    // descriptors.
    close(fd);
    // Only files still being read are in `chain`, so naming the same file twice in a row is
    // allowed, while a file that reaches itself through others is refused instead of recursing
    // forever.
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
      components::error("response file '" + name + "' includes itself");
      ok = false;
      return;
    }
    if (!why.empty()) {
      components::error("cannot read response file '" + name + "': " + why);
      ok = false;
      return;
    }
    expanded = true;
    chain.push_back(name);
    for (const std::string& inner : split_response_file(text))
      if (ok)
        self(self, inner);
    chain.pop_back();
  };
  for (const std::string& word : args)
    if (ok)
      expand(expand, word);
  if (ok)
    args = std::move(out);
  return ok;
}

// The leading words are gather2's own, up to the first that is not one of them. For "-O2
// -mmcu=avr5 -flto -o a.elf crt.o main.o" the optimisation is "2", the device "avr5", the words
// start at "-o", and the files are positions 2 and 3.
link_line read_link_line(const std::vector<std::string>& args) {
  link_line line;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (starts_with(a, "-O") && a.size() > 2)
      line.optimisation = a.substr(2);
    else if (a == "-O")
      line.optimisation = "1";
    else if (starts_with(a, "-mmcu="))
      line.device = a.substr(6);
    else if (!starts_with(a, "-flto"))
      break;
  }
  line.words.assign(args.begin() + i, args.end());
  const std::set<std::string>& with_argument = options_with_argument();
  for (size_t w = 0; w < line.words.size(); ++w) {
    const std::string& word = line.words[w];
    std::string name = option_name(word);
    if (name.empty()) {
      // A lone "-" stays among the words but is not listed as a file to open.
      if (word != "-")
        line.files.push_back(w);
      continue;
    }
    size_t dashes = word[1] == '-' ? 2 : 1;
    std::string value;
    if (word.size() > dashes + name.size()) {
      // For "--defsym=x=1" this starts at 2 + 6 + 1 = 9 and yields "x=1".
      value = word.substr(dashes + name.size() + 1);  // "--name=value"
    } else if (with_argument.count(name)) {
      // Moving `w` on keeps the argument from being listed as a file; `word` still refers to the
      // option itself.
      if (w + 1 < line.words.size())
        value = line.words[++w];
    }
    // A short option with its argument joined: "-Ldir", "-lc", "-usym".
    std::string flag = word.substr(1, 1);
    // Full names win over the split, so "-Ttext=0x100" is not read as "-T" with a script
    // "text=0x100". For "-Ldir=x" the value found above is replaced by "dir=x".
    if (dashes == 1 && !with_argument.count(name) && with_argument.count(flag) && word.size() > 2) {
      name = flag;
      value = word.substr(2);
    }
    take_option(name, value, line);
  }
  return line;
}

// Every "-L" directory serves every "-l", wherever each stood on the line. The first directory
// with a regular file of that name wins, and a library found nowhere is left out without a
// message.
std::vector<std::string> find_libraries(const link_line& line) {
  std::vector<std::string> found;
  for (const std::string& name : line.libraries) {
    // ":name.a" asks for exactly that file name, whereas "c" becomes "libc.a".
    std::string file = name[0] == ':' ? name.substr(1) : "lib" + name + ".a";
    for (const std::string& dir : line.library_dirs) {
      std::string path = dir + "/" + file;
      struct stat st;
      if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        found.push_back(path);
        break;
      }
    }
  }
  return found;
}

// The object takes the place of the earliest replaced file and the others vanish, so archives
// after that point are still searched after it. Replacing positions 1 and 3 of "crt.o a.o -lc b.o"
// gives "crt.o", the object, "-lc".
std::vector<std::string> replace_files(const link_line& line, const std::vector<size_t>& replaced,
                                       const std::string& object) {
  std::vector<std::string> words;
  // Being sorted, the set has the lowest position at begin(), whatever the order of `replaced`;
  // begin() is read only after a match, so an empty set is harmless.
  std::set<size_t> out(replaced.begin(), replaced.end());
  for (size_t w = 0; w < line.words.size(); ++w) {
    if (!out.count(w))
      words.push_back(line.words[w]);
    else if (w == *out.begin())
      words.push_back(object);
  }
  return words;
}

}  // namespace tern::gather2
