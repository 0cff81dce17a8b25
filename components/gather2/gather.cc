#include "components/gather2/gather.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "components/common/device_choice.h"
#include "components/common/files.h"
#include "components/common/installation.h"
#include "components/common/messages.h"
#include "components/common/process.h"
#include "components/common/text.h"
#include "components/front1/output_fixes.h"
#include "components/gather2/link_line.h"
#include "components/llvm/link_time_optimiser.h"

namespace tern::gather2 {

namespace {

using namespace tern::components;

// What messages about the optimised program call it (its object is a temporary file).
constexpr const char* program_name = "{-flto program}";

unsigned level_of(const std::string& optimisation) {
  if (optimisation == "0")
    return 0;
  if (optimisation == "1" || optimisation == "g")
    return 1;
  if (!optimisation.empty() && optimisation[0] >= '3' && optimisation[0] <= '9')
    return 3;
  return 2;  // "2", "s", "z": size is asked for by the functions' own attributes
}

// The program beside gather2 in the installation, else `fallback` along PATH.
std::string component(const char* argv0, const char* name, const char* fallback) {
  std::string beside = own_directory(argv0) + "/" + name;
  if (access(beside.c_str(), X_OK) == 0)
    return beside;
  return find_tool("", {fallback});
}

// Puts the contents of the file at `path` into `text`; false when it cannot be read.
bool read_text_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes `text` to the file at `path`; false, with errno set, when it cannot.
bool write_text_file(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "w");
  bool written = f && fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f && fclose(f) != 0)
    written = false;
  return written;
}

// `text` with each `temporary` in it (a file in gather2's temporary directory) called `name`.
std::string renamed(std::string text, const std::string& temporary, const std::string& name) {
  for (size_t at = text.find(temporary); at != std::string::npos;
       at = text.find(temporary, at + name.size()))
    text.replace(at, temporary.size(), name);
  return text;
}

// Runs `argv`, a tool that reads the temporary file `temporary`: what it prints calls the file
// `name`. Returns its status.
int run_naming(const std::vector<std::string>& argv, const std::string& temporary,
               const std::string& name) {
  std::string output, messages;
  child_io io;
  io.stdout_text = &output;
  io.stderr_text = &messages;
  int rc = run_tool(argv, io);
  fputs(renamed(output, temporary, name).c_str(), stdout);
  fflush(stdout);
  fputs(renamed(messages, temporary, name).c_str(), stderr);
  return rc;
}

// The map file the linker wrote calls the optimised program's object by the name its
// messages give it, not by a temporary file's that is gone. Only a regular file is
// rewritten: a map written to "/dev/stdout", say, has been read already.
void rename_in_map(const std::string& map, const std::string& object) {
  struct stat st;
  std::string text;
  if (map.empty() || stat(map.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      !read_text_file(map, text) || text.find(object) == std::string::npos)
    return;
  if (!write_text_file(map, renamed(std::move(text), object, program_name)))
    warn("cannot rewrite the map file '" + map + "': " + strerror(errno));
}

// Runs the linker with `words`, its messages and status being gather2's; in a response file
// when the line came in one (it is too long for the host). What it prints and the map file
// `map` call the optimised program's object, a temporary file, by a name of its own ("" for
// `object` leaves them alone).
int run_linker(const std::string& ld, const link_line& line, const std::vector<std::string>& words,
               const std::string& object = "", const std::string& map = "") {
  if (ld.empty()) {
    error("cannot find the linker ld");
    return 1;
  }
  std::vector<std::string> argv = {ld};
  scratch_directory scratch;
  if (line.in_response_file) {
    if (!scratch.make("gather2"))
      return 1;
    std::string file = scratch.file("link.rsp");
    if (!write_text_file(file, response_file_text(words))) {
      error("cannot write '" + file + "': " + strerror(errno));
      return 1;
    }
    argv.push_back("@" + file);
  } else {
    argv.insert(argv.end(), words.begin(), words.end());
  }
  if (object.empty())
    return run_tool(argv, {});
  int rc = run_naming(argv, object, program_name);
  rename_in_map(map, object);
  return rc;
}

// Adds the names a linker script at `path` mentions to `names` (every word that could be a
// symbol: its assignments, PROVIDEs, ENTRY and ASSERTs among them). A script that cannot be
// read adds nothing; the linker reports it.
void add_script_names(const std::string& path, std::set<std::string>& names) {
  std::string text;
  if (!read_text_file(path, text))
    return;
  for (std::string& name : identifiers_in(text))
    names.insert(std::move(name));
}

// Where the linker finds the script `name` of a "-T" option: as given, else in the "-L"
// directories.
std::string find_script(const link_line& line, const std::string& name) {
  if (access(name.c_str(), R_OK) == 0 || name.empty() || name[0] == '/')
    return name;
  for (const std::string& dir : line.library_dirs)
    if (access((dir + "/" + name).c_str(), R_OK) == 0)
      return dir + "/" + name;
  return name;
}

// The names the rest of the link defines or refers to: every other file on the line (an
// object, an archive, or a linker script, which is what the linker takes any other file for),
// every library the line's "-l" options find, the scripts its options name, and what the
// line names itself.
std::set<std::string> names_outside(const link_line& line, const std::set<size_t>& pieces) {
  std::set<std::string> names(line.named_symbols.begin(), line.named_symbols.end());
  for (size_t index : line.files)
    if (!pieces.count(index) && !add_symbol_names(line.words[index], names))
      add_script_names(line.words[index], names);
  for (const std::string& library : find_libraries(line))
    add_symbol_names(library, names);
  for (const std::string& script : line.scripts)
    add_script_names(find_script(line, script), names);
  return names;
}

// Turns `assembly` into an ordinary object in `object` with tern's assembler.
bool assemble(const char* argv0, const std::string& device, std::string assembly,
              scratch_directory& scratch, const std::string& object) {
  installation inst = locate_installation(argv0);
  device_choice choice =
      choose_device(device, read_device_entries(inst.compiler_dir + "/device-table"), true);
  if (!choice.traits) {
    error(choice.error);
    return false;
  }
  if (!choice.traits->jmp_call) {
    bool changed = false;
    assembly = front1::use_relative_block_jumps(assembly, changed);
  }
  std::string source = scratch.file("program.s");
  if (!write_text_file(source, assembly)) {
    error("cannot write '" + source + "': " + strerror(errno));
    return false;
  }
  std::string as = component(argv0, "as", "as");
  return run_naming({as, "-mmcu=" + device, "-o", object, source}, source,
                    std::string(program_name) + ".s") == 0;
}

// Optimises and assembles the pieces, then runs the linker with them replaced by the result.
int optimise_and_link(const link_line& line, optimisation_request& request,
                      const std::vector<size_t>& replaced, const std::string& ld,
                      const char* argv0) {
  std::string device = line.device.empty() ? "avr2" : line.device;
  request.kept = names_outside(line, std::set<size_t>(replaced.begin(), replaced.end()));
  request.redefined.insert(line.redefined_symbols.begin(), line.redefined_symbols.end());
  request.wrapped.insert(line.wrapped_symbols.begin(), line.wrapped_symbols.end());
  request.level = level_of(line.optimisation);
  request.cpu = device;
  request.module_name = program_name;
  std::string assembly;
  if (!optimise_program(request, assembly))
    return -1;
  request.pieces.clear();  // the IR is no longer needed while the tools run

  scratch_directory scratch;
  if (!scratch.make("gather2"))
    return -1;
  std::string object = scratch.file("program.o");
  if (!assemble(argv0, device, std::move(assembly), scratch, object))
    return -1;
  return run_linker(ld, line, replace_files(line, replaced, object), object, line.map);
}

}  // namespace

int gather2_main(const std::vector<std::string>& args, const char* argv0) {
  std::vector<std::string> words = args;
  bool in_response_file = false;
  if (!expand_response_files(words, in_response_file))
    return 1;
  link_line line = read_link_line(words);
  line.in_response_file = in_response_file;
  std::string ld = component(argv0, "ld", "avr-ld");
  optimisation_request request;
  std::vector<size_t> replaced;
  // A relocatable link joins the objects' code and their modules alike: the program is
  // optimised where it is linked at last.
  if (line.relocatable)
    return run_linker(ld, line, line.words);
  for (size_t index : line.files) {
    std::vector<std::string> modules;
    if (!read_program_ir(line.words[index], modules))
      continue;
    for (std::string& module : modules)
      request.pieces.push_back({line.words[index], std::move(module)});
    replaced.push_back(index);
  }
  if (replaced.empty())
    return run_linker(ld, line, line.words);
  int status = optimise_and_link(line, request, replaced, ld, argv0);
  if (status >= 0)
    return status;
  // The linker never ran: an image from an earlier link must not pass for this one's, as it
  // does not after a link the linker fails ("a.out" is the linker's name when none is given).
  remove_partial_output(line.output.empty() ? "a.out" : line.output);
  return 1;
}

}  // namespace tern::gather2
