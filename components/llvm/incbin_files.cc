/*
 * Takes the ".incbin" directive over from LLVM's generic assembler parser so that a file is
 * checked before any of it is read. An extension object registers a handler with the parser; the
 * handler parses the operands, finds the file with stat, and hands the chosen bytes to the
 * streamer. Its functions follow the parser's convention that true means an error. The parser
 * keeps a plain pointer to the extension, so the caller has to hold the object while parsing runs.
 */
#include "components/llvm/incbin_files.h"

#include <llvm/MC/MCContext.h>
#include <llvm/MC/MCExpr.h>
#include <llvm/MC/MCParser/MCAsmLexer.h>
#include <llvm/MC/MCParser/MCAsmParser.h>
#include <llvm/MC/MCParser/MCAsmParserExtension.h>
#include <llvm/MC/MCStreamer.h>
#include <llvm/Support/MemoryBuffer.h>
#include <llvm/Support/SourceMgr.h>

#include <sys/stat.h>

#include <string>

namespace tern::components {

namespace {

// The first of `name` and the include directories' `dir/name` that exists, as SourceMgr looks
// for the file; "" when there is none.
std::string locate(const llvm::SourceMgr& sources, const std::string& name, struct stat& st) {
  if (stat(name.c_str(), &st) == 0)
    return name;
  for (const std::string& dir : sources.getIncludeDirs())
    if (std::string path = dir + "/" + name; stat(path.c_str(), &st) == 0)
      return path;
  return "";
}

// The extension that takes over ".incbin" from the generic parser.
class incbin_extension : public llvm::MCAsmParserExtension {
public:
  void Initialize(llvm::MCAsmParser& parser) override {
    MCAsmParserExtension::Initialize(parser);
    // The parser consults its extension handlers before its built-in directives, so this entry
    // wins over the generic ".incbin".
    parser.addDirectiveHandler(".incbin", {this, &incbin_extension::handle});
  }

private:
  static bool handle(llvm::MCAsmParserExtension* self, llvm::StringRef, llvm::SMLoc at) {
    return static_cast<incbin_extension*>(self)->parse(at);
  }

  // ".incbin "file"[, skip[, count]]".
  bool parse(llvm::SMLoc at) {
    llvm::MCAsmParser& p = getParser();
    std::string name;
    if (p.getTok().isNot(llvm::AsmToken::String))
      return TokError("expected string in '.incbin' directive");
    if (p.parseEscapedString(name))
      return true;
    int64_t skip = 0;
    const llvm::MCExpr* count = nullptr;
    llvm::SMLoc skip_at, count_at;
    if (parseOptionalToken(llvm::AsmToken::Comma)) {
      // The skip may be left out between two commas: in `.incbin "f",,4` it stays 0 and the count
      // is 4.
      if (p.getTok().isNot(llvm::AsmToken::Comma)) {
        skip_at = p.getTok().getLoc();
        if (p.parseAbsoluteExpression(skip))
          return true;
      }
      if (parseOptionalToken(llvm::AsmToken::Comma)) {
        count_at = p.getTok().getLoc();
        if (p.parseExpression(count))
          return true;
      }
    }
    if (p.parseEOL())
      return true;
    if (skip < 0) {
      Warning(skip_at, "skip is negative");
      skip = 0;
    }
    return include(name, skip, count, at, count_at);
  }

  bool include(const std::string& name, int64_t skip, const llvm::MCExpr* count, llvm::SMLoc at,
               llvm::SMLoc count_at) {
    llvm::SourceMgr& sources = getParser().getSourceManager();
    struct stat st;
    std::string path = locate(sources, name, st);
    if (path.empty())
      return Error(at, "Could not find incbin file '" + name + "'");
    // This check and the next come before AddIncludeFile, which opens and reads the file: a FIFO
    // could block there and a device might never end. The limit is on the whole file, even when
    // skip and count pick out a few bytes.
    if (!S_ISREG(st.st_mode))
      return Error(at, "'" + path + "' is not a regular file, which '.incbin' needs");
    if (static_cast<unsigned long long>(st.st_size) > largest_incbin_file)
      return Error(at, "'" + path + "' is larger than the 16 MiB any AVR memory can hold");
    std::string included;
    unsigned buffer = sources.AddIncludeFile(name, at, included);
    if (!buffer)
      return Error(at, "Could not find incbin file '" + name + "'");
    llvm::StringRef bytes = sources.getMemoryBuffer(buffer)->getBuffer();
    bytes = bytes.drop_front(skip);
    if (count) {
      int64_t length;
      if (!count->evaluateAsAbsolute(length, getStreamer().getAssemblerPtr()))
        return Error(count_at, "expected absolute expression");
      // Nothing is emitted, and assembly goes on unless warnings are treated as errors.
      if (length < 0)
        return Warning(count_at, "negative count has no effect");
      // take_front stops at the end, so a count of 10 with 4 bytes left gives those 4.
      bytes = bytes.take_front(length);
    }
    getStreamer().emitBytes(bytes);
    return false;
  }
};

}  // namespace

std::unique_ptr<llvm::MCAsmParserExtension> limit_incbin_files(llvm::MCAsmParser& parser) {
  auto extension = std::make_unique<incbin_extension>();
  extension->Initialize(parser);
  return extension;
}

}  // namespace tern::components
