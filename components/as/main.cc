// as, the assembler of tern: assembles AVR assembler source (the compiler proper's output and
// hand-written ".S" files after preprocessing) into an ELF object file with LLVM's assembler,
// and writes the listing the "-a" options ask for.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "components/as/arguments.h"
#include "components/as/generated_origin.h"
#include "components/as/listing.h"
#include "components/as/source_filter.h"
#include "components/common/device_choice.h"
#include "components/common/files.h"
#include "components/common/installation.h"
#include "components/common/messages.h"
#include "components/common/process.h"
#include "components/llvm/llvm_out_of_memory.h"
#include "components/llvm/mc_assembler.h"
#include "support/build_settings.h"
#include "support/host.h"
#include "support/temp_directory.h"

#ifndef TERN_LLVM_VERSION
#define TERN_LLVM_VERSION ""
#endif
#ifndef TERN_OBJDUMP_PATH
#define TERN_OBJDUMP_PATH ""
#endif

namespace {

using namespace tern::components;
using namespace tern::as;

// Appends everything that can be read from `fd` to `text`; false on a read error. A regular
// file is read straight into a string of its size.
bool read_all(int fd, std::string& text) {
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    size_t have = text.size();
    text.resize(have + static_cast<size_t>(st.st_size));
    size_t got = have;
    while (got < text.size()) {
      ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        text.resize(got);
        if (n < 0)
          return false;
        break;
      }
      got += static_cast<size_t>(n);
    }
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return n == 0;
    text.append(buffer, static_cast<size_t>(n));
  }
}

bool read_input(const std::string& name, std::string& text) {
  if (name == "-") {
    if (!read_all(STDIN_FILENO, text)) {
      error("cannot read {standard input}: " + std::string(strerror(errno)));
      return false;
    }
    return true;
  }
  int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error("cannot open " + name + " for reading");
    return false;
  }
  bool ok = read_all(fd, text);
  int reason = errno;
  close(fd);
  if (!ok)
    error("cannot read " + name + ": " + strerror(reason));
  return ok;
}

// The text LLVM's assembler reads as its standard input. It runs in a forked copy of as,
// which has the text in memory already: it is not copied through a pipe.
const std::string* assembler_input = nullptr;

int assemble_in_memory(const std::vector<std::string>& argv) {
  return mc_assembler_main(argv, *assembler_input);
}

std::string display_name_of(const std::string& input) {
  return input == "-" ? "{standard input}" : input;
}

bool write_listing(const as_request& r, const std::vector<std::string>& sources,
                   const std::string& mc, const std::string& prepared) {
  // The AVR object dumper of the packaged linker's tools disassembles every instruction.
  std::string objdump = find_tool(TERN_OBJDUMP_PATH, {"avr-objdump"});
  if (objdump.empty()) {
    error("cannot find avr-objdump for the listing (install the binutils-avr package)");
    return false;
  }
  std::string obj = std::string(tern::usable_temp_directory(tern::linux_host.default_tmpdir)) +
                    "/tern-as-listing-XXXXXX";
  int fd = mkstemp(obj.data());
  if (fd < 0) {
    error("cannot make a temporary file for the listing: " + std::string(strerror(errno)));
    return false;
  }
  close(fd);
  std::vector<std::string> cmd = {
      mc, "-triple", "avr", "-mcpu=" + r.device, "-filetype=obj", "-g", "-o", obj, "-"};
  std::string quiet_err, why, disassembly, symbols;
  std::string listed = listing_source(prepared);
  child_io io;
  assembler_input = &listed;
  io.stderr_text = &quiet_err;
  bool ok = run_child(cmd, io, why) == 0;
  if (ok) {
    child_io out;
    out.stdout_text = &disassembly;
    out.stderr_text = &quiet_err;
    ok = run_child({objdump, "-d", "-l", obj}, out, why) == 0;
    out.stdout_text = &symbols;
    ok = ok && run_child({objdump, "-t", obj}, out, why) == 0;
  }
  remove_partial_output(obj);
  if (!ok) {
    // Source that already carries line information cannot be given more; list it bare.
    disassembly.clear();
  }
  std::string text;
  for (size_t i = 0; i < sources.size(); ++i)
    text += make_listing(sources[i], display_name_of(r.inputs[i]), disassembly, symbols,
                         r.listing_kinds);
  bool to_stdout = r.listing_file.empty();
  FILE* f = to_stdout ? stdout : fopen(r.listing_file.c_str(), "w");
  bool written = f && fwrite(text.data(), 1, text.size(), f) == text.size();
  written = fflush(f ? f : stdout) == 0 && written;
  int reason = errno;
  if (f && !to_stdout && fclose(f) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (!written)
    error("cannot write the listing '" +
          (to_stdout ? std::string("{standard output}") : r.listing_file) +
          "': " + strerror(reason));
  return written;
}

// The inputs, quoted, as the message about a signal that ended the assembly names them.
std::string inputs_text(const as_request& r) {
  std::string text;
  for (const std::string& input : r.inputs)
    text +=
        (text.empty() ? "" : ", ") + (input == "-" ? display_name_of(input) : "'" + input + "'");
  return text;
}

int as_main(const std::vector<std::string>& args, const char* argv0) {
  as_request r = parse_as_arguments(args);
  if (!report_problems(r.warnings, r.errors))
    return 1;
  // LLVM's assembler runs inside as (in a forked copy that reads the prepared text).
  const std::string mc = "llvm-mc";
  provide_in_process(mc, assemble_in_memory);
  if (r.print_version)
    fprintf(stderr,
            "as %s (%s): assembler of tern\n\tobject code by LLVM %s, with tern's AVR target\n",
            tern::version_string, tern::spec_machine, TERN_LLVM_VERSION);
  if (r.help) {
    fputs("Usage: as [options] [file...]\n"
          "  -mmcu=DEVICE        assemble for DEVICE or architecture\n"
          "  -o FILE             write the object to FILE (\"-\": standard output)\n"
          "  -a[cdghlmns][=FILE] write a listing\n"
          "  -g, --gdwarf2       line information for the source\n"
          "  -I DIR, --defsym SYM=VAL, -W, --fatal-warnings, -L\n"
          "  --traditional-format and the other options that change nothing are accepted\n",
          stdout);
    return 0;
  }
  if (r.print_version && r.inputs.empty())
    return 0;
  if (r.inputs.empty())
    r.inputs.push_back("-");

  installation inst = locate_installation(argv0);
  auto family = family_of(r.device, read_device_entries(inst.compiler_dir + "/device-table"));
  bool tiny = family && *family == "avrtiny";

  std::vector<std::string> sources;
  std::string prepared;
  for (const std::string& input : r.inputs) {
    std::string text;
    if (!read_input(input, text))
      return 1;
    if (prepared.empty())
      prepared = prepare_source(text, display_name_of(input), tiny);
    else
      prepared += prepare_source(text, display_name_of(input), tiny);
    sources.push_back(std::move(text));
  }
  auto contains = [&](const char* piece) {
    return memmem(prepared.data(), prepared.size(), piece, strlen(piece)) != nullptr;
  };
  // Line information is only looked for when it is asked for.
  bool has_line_info = r.debug && (contains("\t.loc\t") || contains(" .loc "));
  std::vector<std::string> cmd = {mc, "-triple", "avr", "-mcpu=" + r.device, "-filetype=obj"};
  if (r.debug && !has_line_info)
    cmd.push_back("-g");
  cmd.insert(cmd.end(), r.mc_options.begin(), r.mc_options.end());
  cmd.push_back("-o");
  cmd.push_back(r.output);
  cmd.push_back("-");
  child_io io;
  assembler_input = &prepared;
  std::string messages, why;
  io.stderr_text = &messages;
  int rc = run_child(cmd, io, why);
  // Messages about assembly the driver deletes afterwards name the C source it came from.
  char cwd[4096];
  std::string directory = getcwd(cwd, sizeof cwd) ? cwd : "";
  for (size_t i = 0; i < r.inputs.size() && !messages.empty(); ++i) {
    std::string name = display_name_of(r.inputs[i]);
    if (is_temporary_assembly(name) && !generated_from(sources[i]).empty())
      messages = point_at_c_source(messages, name, sources[i], directory);
  }
  fputs(messages.c_str(), stderr);
  if (std::string text = signal_end_text(rc, "assembling " + inputs_text(r)); !text.empty())
    error(text);
  if (rc < 0) {
    error(why);
    rc = 1;
  }
  if (rc != 0) {
    if (r.output != "-")
      remove_partial_output(r.output);
    return 1;
  }
  if (r.listing && !write_listing(r, sources, mc, prepared))
    return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  set_program_name("as");
  report_oversized_writes();
  handle_stop_signals();
  install_llvm_out_of_memory_report();
  std::vector<std::string> args(argv + 1, argv + argc);
  return as_main(args, argv[0]);
}
