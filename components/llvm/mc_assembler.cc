/*
 * Turns assembler text into an AVR object by wiring LLVM's MC classes together in one function,
 * assemble. Options are parsed into an mc_request, the source goes to a SourceMgr, and the parser
 * drives a streamer that writes the object. Success is declared last: object_output deletes a
 * regular output file unless keep() was reached, which happens after the stream has closed without
 * error. The order of the locals in assemble matters, because early returns rely on their reverse
 * destruction to flush, clear errors and then delete.
 */
#include "components/llvm/mc_assembler.h"

#include <llvm/MC/MCAsmBackend.h>
#include <llvm/MC/MCAsmInfo.h>
#include <llvm/MC/MCCodeEmitter.h>
#include <llvm/MC/MCContext.h>
#include <llvm/MC/MCInstrInfo.h>
#include <llvm/MC/MCObjectFileInfo.h>
#include <llvm/MC/MCObjectWriter.h>
#include <llvm/MC/MCParser/MCAsmParser.h>
#include <llvm/MC/MCParser/MCTargetAsmParser.h>
#include <llvm/MC/MCRegisterInfo.h>
#include <llvm/MC/MCStreamer.h>
#include <llvm/MC/MCSubtargetInfo.h>
#include <llvm/MC/MCTargetOptions.h>
#include <llvm/MC/TargetRegistry.h>
#include <llvm/Support/ErrorHandling.h>
#include <llvm/Support/FileSystem.h>
#include <llvm/Support/MemoryBuffer.h>
#include <llvm/Support/Signals.h>
#include <llvm/Support/SourceMgr.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/TargetParser/Triple.h>

#include <sys/stat.h>
#include <unistd.h>

#include "components/llvm/avr_target.h"
#include "components/llvm/incbin_files.h"

namespace tern::components {

namespace {

struct mc_request {
  std::string device = "avr2";
  std::string input = "-";
  std::string output = "-";
  bool debug = false;
  bool no_warn = false;
  bool fatal_warnings = false;
  bool save_temp_labels = false;
  std::vector<std::string> include_dirs;
  std::vector<std::string> defsyms;
};

// Reads the options; returns false (after a message) on one it does not know.
// The file and line that line LINE of the assembler's input stands for, by the line markers
// ("# 12 \"x.S\"") before it, as the parser reports its own messages.
std::pair<std::string, int> marked_position(llvm::StringRef text, int line, std::string file) {
  // With no marker before the line, the position passed in is returned unchanged.
  int mapped = line;
  // Stops before the line itself, so a marker counts only for the lines after it; the last one
  // wins.
  for (int i = 1; i < line && !text.empty(); i++) {
    auto [current, rest] = text.split('\n');
    text = rest;
    llvm::StringRef marker = current.ltrim(" \t");
    unsigned number = 0;
    if (!marker.consume_front("#"))
      continue;
    marker = marker.ltrim(" \t");
    // consumeInteger returns true on failure, so an ordinary "#" comment is skipped here.
    if (marker.consumeInteger(10, number))
      continue;
    llvm::StringRef name = marker.ltrim(" \t");
    if (name.consume_front("\"")) {
      file = name.take_until([](char c) { return c == '"'; }).str();
      mapped = line - i - 1 + static_cast<int>(number);
    }
  }
  return {file, mapped};
}

bool parse(const std::vector<std::string>& argv, mc_request& r) {
  for (size_t i = 1; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    // Steps i past the value it takes; an option that ends the list gets an empty string instead
    // of reading beyond argv.
    auto value = [&]() -> std::string { return i + 1 < argv.size() ? argv[++i] : ""; };
    // The triple is consumed so that it is not taken for the input, then dropped: assemble uses
    // "avr" whatever was passed.
    if (a == "-triple")
      value();
    else if (a.rfind("-mcpu=", 0) == 0)
      r.device = a.substr(6);
    else if (a == "-filetype=obj")
      continue;
    else if (a == "-g")
      r.debug = true;
    else if (a == "-I")
      r.include_dirs.push_back(value());
    else if (a == "--defsym")
      r.defsyms.push_back(value());
    else if (a == "--no-warn")
      r.no_warn = true;
    else if (a == "--fatal-warnings")
      r.fatal_warnings = true;
    else if (a == "--save-temp-labels")
      r.save_temp_labels = true;
    else if (a == "-o")
      r.output = value();
    else if (a == "-" || a.empty() || a[0] != '-')
      r.input = a;
    else {
      llvm::errs() << "as: error: unknown assembler option '" << a << "'\n";
      return false;
    }
  }
  return true;
}

// Gives the "--defsym" symbols their values; false (after a message) on a malformed one.
bool define_symbols(const mc_request& r, llvm::MCAsmParser& parser) {
  for (const std::string& d : r.defsyms) {
    // Splits at the first "=". Radix 0 takes the base from the prefix, so "A=0x10" gives A the
    // value 16; "A" alone leaves the text empty and is refused. getAsInteger returns true on
    // failure.
    auto [name, text] = llvm::StringRef(d).split('=');
    int64_t value;
    if (name.empty() || text.empty() || text.getAsInteger(0, value)) {
      llvm::errs() << "as: error: --defsym needs SYMBOL=NUMBER: '" << d << "'\n";
      return false;
    }
    parser.getContext().setSymbolValue(parser.getStreamer(), name, value);
  }
  return true;
}

// The object file being written: removed again when the run fails or is stopped by a signal,
// but only when it is a regular file (never a device such as /dev/null, a FIFO or a link).
class object_output {
public:
  explicit object_output(const std::string& path) : path_(path) {
    struct stat st;
    // lstat looks at a link itself, not its target, so a link is never removable. A path that does
    // not exist yet counts as removable, since opening it will create a regular file.
    removable_ = path != "-" && (lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode));
    if (removable_)
      llvm::sys::RemoveFileOnSignal(path);
  }
  ~object_output() {
    if (!removable_ || kept_)
      return;
    // The signal registration is withdrawn first, then the path is checked again, because the file
    // may never have been created or may have been replaced since the constructor ran.
    llvm::sys::DontRemoveFileOnSignal(path_);
    struct stat st;
    if (lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      unlink(path_.c_str());
  }
  // To be called only once the object is completely written: from here on neither the destructor
  // nor a signal removes it.
  void keep() {
    kept_ = true;
    if (removable_)
      llvm::sys::DontRemoveFileOnSignal(path_);
  }

private:
  std::string path_;
  bool removable_ = false;
  bool kept_ = false;
};

// Errors LLVM cannot recover from: one line, the partial object removed (by the interrupt
// handlers, with which it is registered), status 1.
void report_fatal_mc_error(void* user_data, const char* message, bool) {
  // The string belongs to assemble's mc_request, which outlives the handler: discard_write_errors
  // uninstalls it before the request is destroyed.
  const std::string& output = *static_cast<const std::string*>(user_data);
  llvm::StringRef text(message);
  const llvm::StringRef write_failure = "IO failure on output stream: ";
  if (text.starts_with(write_failure))
    llvm::errs() << "as: error: cannot write '" << output
                 << "': " << text.substr(write_failure.size()) << "\n";
  else
    llvm::errs() << "as: error: " << text << "\n";
  // _exit runs no destructors, so object_output cannot clean up on this path and the handlers have
  // to.
  llvm::sys::RunInterruptHandlers();
  llvm::errs().flush();
  _exit(1);
}

}  // namespace

namespace {

int assemble(const std::vector<std::string>& argv, const std::string* input) {
  mc_request r;
  if (!parse(argv, r))
    return 1;
  // Has to come before lookupTarget, which finds only registered targets.
  register_avr_target();
  const std::string triple_name = "avr";
  llvm::Triple triple(triple_name);
  std::string why;
  const llvm::Target* target = llvm::TargetRegistry::lookupTarget(triple_name, why);
  if (!target) {
    llvm::errs() << "as: error: " << why << "\n";
    return 1;
  }
  // Text passed by the caller is wrapped without a copy, so it must stay alive until assemble
  // returns. It is used only when the input is "-"; a named file is read even if text was given.
  llvm::ErrorOr<std::unique_ptr<llvm::MemoryBuffer>> buffer =
      input && r.input == "-"
          ? llvm::MemoryBuffer::getMemBuffer(*input, "<stdin>", /*RequiresNullTerminator=*/true)
          : llvm::MemoryBuffer::getFileOrSTDIN(r.input, /*IsText=*/true);
  if (std::error_code ec = buffer.getError()) {
    llvm::errs() << "as: error: cannot read '" << r.input << "': " << ec.message() << "\n";
    return 1;
  }
  // Taken before the buffer is moved: SourceMgr then owns the same memory, so this view stays
  // valid for the diagnostic handler as long as sources lives.
  llvm::StringRef source_text = (*buffer)->getBuffer();
  llvm::SourceMgr sources;
  sources.AddNewSourceBuffer(std::move(*buffer), llvm::SMLoc());
  sources.setIncludeDirs(r.include_dirs);

  llvm::MCTargetOptions options;
  options.MCNoWarn = r.no_warn;
  options.MCFatalWarnings = r.fatal_warnings;
  options.MCSaveTempLabels = r.save_temp_labels;
  options.MCUseDwarfDirectory = llvm::MCTargetOptions::EnableDwarfDirectory;
  std::unique_ptr<llvm::MCRegisterInfo> registers(target->createMCRegInfo(triple_name));
  std::unique_ptr<llvm::MCAsmInfo> asm_info(
      target->createMCAsmInfo(*registers, triple_name, options));
  std::unique_ptr<llvm::MCSubtargetInfo> subtarget(
      target->createMCSubtargetInfo(triple_name, r.device, ""));
  if (!subtarget->isCPUStringValid(r.device)) {
    llvm::errs() << "as: error: LLVM's AVR assembler does not know device '" << r.device << "'\n";
    return 1;
  }
  llvm::MCContext context(triple, asm_info.get(), registers.get(), subtarget.get(), &sources,
                          &options);
  std::unique_ptr<llvm::MCObjectFileInfo> file_info(
      target->createMCObjectFileInfo(context, /*PIC=*/false));
  // The context and its object file info need each other, so the info is created from the context
  // and attached afterwards.
  context.setObjectFileInfo(file_info.get());
  // Messages raised while the object is written (operands resolved at the end of the file)
  // name the file and line the line markers give, as the parser's own do.
  context.setDiagnosticHandler([&](const llvm::SMDiagnostic& d, bool, const llvm::SourceMgr&,
                                   std::vector<const llvm::MDNode*>&) {
    // The diagnostic's own file name is the fallback for text without line markers.
    auto [file, line] = marked_position(source_text, d.getLineNo(), d.getFilename().str());
    llvm::SMDiagnostic mapped(*d.getSourceMgr(), d.getLoc(), file, line, d.getColumnNo(),
                              d.getKind(), d.getMessage(), d.getLineContents(), d.getRanges(),
                              d.getFixIts());
    mapped.print(nullptr, llvm::errs());
  });
  context.setGenDwarfForAssembly(r.debug);
  context.setDwarfVersion(4);
  llvm::SmallString<256> cwd;
  // current_path returns an error code, so the false branch is success; without a working
  // directory the compilation directory is simply left unset.
  if (!llvm::sys::fs::current_path(cwd))
    context.setCompilationDir(cwd);
  if (r.debug)
    context.setGenDwarfRootFile(r.input, source_text);

  std::error_code ec;
  // Declared before the stream so that the signal registration exists before the file does, and so
  // that deletion comes after the stream has been destroyed.
  object_output guard(r.output);
  llvm::raw_fd_ostream out_stream(r.output, ec, llvm::sys::fs::OF_None);
  if (ec) {
    llvm::errs() << "as: error: cannot write '" << r.output << "': " << ec.message() << "\n";
    return 1;
  }
  // Installed only after the open succeeded, so a failed open is reported above by the ordinary
  // path.
  llvm::install_fatal_error_handler(report_fatal_mc_error, &r.output);
  // A run that fails for its source may also have met a failed write; the object is removed
  // either way, and the source's errors are what it reports.
  struct discard_write_errors {
    llvm::raw_fd_ostream& stream;
    // Runs on an early return after buffered has passed its bytes on and before out_stream is
    // destroyed. A raw_fd_ostream destroyed with an error pending raises a fatal error, hence
    // flush first, to bring out a late failure, then clear.
    ~discard_write_errors() {
      stream.flush();
      stream.clear_error();
      llvm::remove_fatal_error_handler();
    }
  } discard{out_stream};
  std::unique_ptr<llvm::buffer_ostream> buffered;
  llvm::raw_pwrite_stream* os = &out_stream;
  // The object writer goes back to patch bytes already written, which a pipe cannot do.
  // buffer_ostream collects the object in memory and passes it on when destroyed.
  if (!out_stream.supportsSeeking()) {
    buffered = std::make_unique<llvm::buffer_ostream>(out_stream);
    os = buffered.get();
  }
  std::unique_ptr<llvm::MCInstrInfo> instr_info(target->createMCInstrInfo());
  llvm::MCCodeEmitter* emitter = target->createMCCodeEmitter(*instr_info, context);
  llvm::MCAsmBackend* backend = target->createMCAsmBackend(*subtarget, *registers, options);
  // The backend is kept as a raw pointer because one argument takes ownership of it while another
  // calls it, and C++ does not fix which is evaluated first.
  std::unique_ptr<llvm::MCStreamer> streamer(target->createMCObjectStreamer(
      triple, context, std::unique_ptr<llvm::MCAsmBackend>(backend),
      backend->createObjectWriter(*os), std::unique_ptr<llvm::MCCodeEmitter>(emitter), *subtarget));
  std::unique_ptr<llvm::MCAsmParser> parser(
      llvm::createMCAsmParser(sources, context, *streamer, *asm_info));
  std::unique_ptr<llvm::MCTargetAsmParser> target_parser(
      target->createMCAsmParser(*subtarget, *parser, *instr_info, options));
  if (!define_symbols(r, *parser))
    return 1;
  parser->setTargetParser(*target_parser);
  // Held in a local so that the extension is still alive while Run uses the parser.
  std::unique_ptr<llvm::MCAsmParserExtension> incbin = limit_incbin_files(*parser);
  // Both are checked because errors reported through the context need not show in Run's result.
  if (parser->Run(/*NoInitialTextSection=*/false) != 0 || context.hadError())
    return 1;
  // The order is fixed: the streamer refers to the output stream, so it goes first; destroying
  // buffered then hands its bytes to out_stream, and close flushes them to the file. Only after
  // that does has_error cover every write.
  streamer.reset();
  buffered.reset();
  out_stream.close();
  if (out_stream.has_error()) {
    llvm::errs() << "as: error: cannot write '" << r.output << "': " << out_stream.error().message()
                 << "\n";
    out_stream.clear_error();
    return 1;
  }
  guard.keep();
  return 0;
}

}  // namespace

// The null pointer makes an input of "-" come from standard input.
int mc_assembler_main(const std::vector<std::string>& argv) { return assemble(argv, nullptr); }

int mc_assembler_main(const std::vector<std::string>& argv, const std::string& input) {
  return assemble(argv, &input);
}

}  // namespace tern::components
