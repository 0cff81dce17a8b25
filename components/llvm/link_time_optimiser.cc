#include "components/llvm/link_time_optimiser.h"

#include <llvm/Bitcode/BitcodeReader.h>
#include <llvm/Bitcode/BitcodeWriter.h>
#include <llvm/Bitstream/BitstreamReader.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/DiagnosticInfo.h>
#include <llvm/IR/DiagnosticPrinter.h>
#include <llvm/IR/InlineAsm.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/Module.h>
#include <llvm/LTO/LTO.h>
#include <llvm/Object/Archive.h>
#include <llvm/Object/ObjectFile.h>
#include <llvm/Support/Error.h>
#include <llvm/Support/MemoryBuffer.h>
#include <llvm/Support/raw_ostream.h>

#include <cstring>
#include <map>
#include <memory>

#include "components/common/messages.h"
#include "components/common/text.h"
#include "components/llvm/avr_target.h"

namespace tern::components {

namespace {

std::unique_ptr<llvm::MemoryBuffer> read_file(const std::string& path) {
  auto buffer = llvm::MemoryBuffer::getFile(path, /*IsText=*/false,
                                            /*RequiresNullTerminator=*/false);
  return buffer ? std::move(*buffer) : nullptr;
}

std::string message_of(llvm::Error e) { return llvm::toString(std::move(e)); }

bool add_object_symbols(llvm::MemoryBufferRef buffer, std::set<std::string>& names) {
  auto object = llvm::object::ObjectFile::createObjectFile(buffer);
  if (!object) {
    llvm::consumeError(object.takeError());
    return false;
  }
  for (const llvm::object::SymbolRef& symbol : (*object)->symbols()) {
    auto flags = symbol.getFlags();
    auto name = symbol.getName();
    if (!flags || !name) {
      if (!flags)
        llvm::consumeError(flags.takeError());
      if (!name)
        llvm::consumeError(name.takeError());
      continue;
    }
    using basic = llvm::object::BasicSymbolRef;
    if ((*flags & (basic::SF_Global | basic::SF_Weak | basic::SF_Undefined)) && !name->empty())
      names.insert(name->str());
  }
  return true;
}

// The device and code generator features the modules were compiled for: our AVR target has
// one subtarget for the whole program, taken from the first function that names them.
void module_target(const std::string& ir, std::string& cpu, std::vector<std::string>& features) {
  llvm::LLVMContext context;
  auto module = llvm::getLazyBitcodeModule(llvm::MemoryBufferRef(ir, ""), context);
  if (!module) {
    llvm::consumeError(module.takeError());
    return;
  }
  for (const llvm::Function& f : **module) {
    llvm::Attribute named = f.getFnAttribute("target-cpu");
    if (!named.isValid())
      continue;
    cpu = named.getValueAsString().str();
    llvm::Attribute listed = f.getFnAttribute("target-features");
    if (listed.isValid()) {
      llvm::SmallVector<llvm::StringRef, 8> parts;
      listed.getValueAsString().split(parts, ',', -1, false);
      for (llvm::StringRef part : parts)
        features.push_back(part.str());
    }
    return;
  }
}

// Prints LLVM's message and returns true for an error.
bool report(const llvm::DiagnosticInfo& info) {
  std::string text;
  llvm::raw_string_ostream out(text);
  llvm::DiagnosticPrinterRawOStream printer(out);
  info.print(printer);
  out.flush();
  while (!text.empty() && text.back() == '\n')
    text.pop_back();  // the message ends a line of its own
  if (info.getSeverity() == llvm::DS_Error)
    error(text);
  else if (info.getSeverity() == llvm::DS_Warning)
    warn(text);
  return info.getSeverity() == llvm::DS_Error;
}

llvm::CodeGenOptLevel code_generator_level(unsigned level) {
  switch (level) {
  case 0:
    return llvm::CodeGenOptLevel::None;
  case 1:
    return llvm::CodeGenOptLevel::Less;
  case 3:
    return llvm::CodeGenOptLevel::Aggressive;
  default:
    return llvm::CodeGenOptLevel::Default;
  }
}

// Makes the module's uses of `declaration` uses of its global `name`: of the module's own
// definition or declaration of that name, else of the declaration renamed so. A local of that
// name is renamed out of the way, as the linker would not resolve the reference to it.
void redirect(llvm::GlobalValue* declaration, const std::string& name) {
  llvm::Module& module = *declaration->getParent();
  llvm::GlobalValue* target = module.getNamedValue(name);
  if (target && target->hasLocalLinkage()) {
    target->setName(name + ".local");  // LLVM makes the new name unique
    target = nullptr;
  }
  if (!target) {
    declaration->setName(name);
    return;
  }
  declaration->replaceAllUsesWith(
      llvm::ConstantExpr::getPointerBitCastOrAddrSpaceCast(target, declaration->getType()));
  declaration->eraseFromParent();
}

// What the linker does to an object's references for "--wrap NAME": the references to NAME
// (not to a definition in the object itself) go to __wrap_NAME, those to __real_NAME to NAME.
// A reference to __real_NAME stays one where no piece defines NAME: the joined program's
// reference to NAME would be wrapped again, and the linker takes __real_NAME to NAME anyway.
bool wrap_references(llvm::Module& module, const std::set<std::string>& wrapped,
                     const std::set<std::string>& defined) {
  bool changed = false;
  for (const std::string& name : wrapped) {
    llvm::GlobalValue* reference = module.getNamedValue(name);
    if (reference && reference->isDeclaration()) {
      redirect(reference, "__wrap_" + name);
      changed = true;
    }
    llvm::GlobalValue* real = module.getNamedValue("__real_" + name);
    if (real && real->isDeclaration() && defined.count(name)) {
      redirect(real, name);
      changed = true;
    }
  }
  return changed;
}

// The text of the module's assembly: its top-level assembly and every inline assembly
// statement. The names it uses are invisible to the optimiser.
std::string assembly_text(const llvm::Module& module) {
  std::string text = module.getModuleInlineAsm();
  for (const llvm::Function& function : module)
    for (const llvm::BasicBlock& block : function)
      for (const llvm::Instruction& instruction : block)
        if (auto* call = llvm::dyn_cast<llvm::CallBase>(&instruction))
          if (auto* code = llvm::dyn_cast<llvm::InlineAsm>(call->getCalledOperand()))
            text += code->getAsmString() + "\n";
  return text;
}

struct parsed_module {
  std::unique_ptr<llvm::LLVMContext> context = std::make_unique<llvm::LLVMContext>();
  std::unique_ptr<llvm::Module> module;  ///< null when the piece's IR cannot be read
};

// Reads the pieces' modules for what the optimiser cannot see in them: adds the names their
// assembly uses to `named_in_assembly`, and applies the "--wrap" names to their references,
// putting each module changed so into its place in `rewritten` (left empty for the others).
// A module that cannot be read is left for the LTO library to report.
void prepare_pieces(const optimisation_request& request, std::set<std::string>& named_in_assembly,
                    std::vector<std::string>& rewritten) {
  std::vector<parsed_module> parsed(request.pieces.size());
  std::set<std::string> defined;
  for (size_t i = 0; i < parsed.size(); ++i) {
    const program_piece& piece = request.pieces[i];
    auto module =
        llvm::parseBitcodeFile(llvm::MemoryBufferRef(piece.ir, piece.name), *parsed[i].context);
    if (!module) {
      llvm::consumeError(module.takeError());
      continue;
    }
    parsed[i].module = std::move(*module);
    for (std::string& name : identifiers_in(assembly_text(*parsed[i].module)))
      named_in_assembly.insert(std::move(name));
    for (const llvm::GlobalValue& value : parsed[i].module->global_values())
      if (!value.isDeclaration() && !value.hasLocalLinkage())
        defined.insert(value.getName().str());
  }
  rewritten.assign(parsed.size(), "");
  if (request.wrapped.empty())
    return;
  for (size_t i = 0; i < parsed.size(); ++i) {
    if (!parsed[i].module || !wrap_references(*parsed[i].module, request.wrapped, defined))
      continue;
    llvm::raw_string_ostream out(rewritten[i]);
    llvm::WriteBitcodeToFile(*parsed[i].module, out);
    out.flush();
  }
}

using input_files = std::vector<std::unique_ptr<llvm::lto::InputFile>>;

// Which piece's definition of each name the link takes, as the linker would: the first that
// is not weak, else the first. A second definition that is not weak either is an error.
bool choose_definitions(const optimisation_request& request, const input_files& files,
                        std::map<std::string, size_t>& chosen) {
  std::map<std::string, bool> chosen_is_weak;
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i)
    for (const llvm::lto::InputFile::Symbol& symbol : files[i]->symbols()) {
      if (symbol.isUndefined())
        continue;
      std::string name = symbol.getName().str();
      bool weak = symbol.isWeak() || symbol.isCommon();
      auto it = chosen.find(name);
      if (it == chosen.end() || (chosen_is_weak[name] && !weak)) {
        chosen[name] = i;
        chosen_is_weak[name] = weak;
      } else if (!weak && !chosen_is_weak[name]) {
        error(request.pieces[i].name + ": multiple definition of '" + name +
              "'; first defined in " + request.pieces[it->second].name);
        ok = false;
      }
    }
  return ok;
}

// Where the bitcode file that begins at `start` of `section` ends: after the last of its
// top-level blocks, where the section or the next file begins. 0 when it is not bitcode.
size_t bitcode_file_end(llvm::StringRef section, size_t start) {
  const char magic[] = {'B', 'C', '\xc0', '\xde'};
  auto magic_at = [&](size_t at) {
    return section.size() - at >= 4 && memcmp(section.data() + at, magic, 4) == 0;
  };
  if (!magic_at(start))
    return 0;
  llvm::BitstreamCursor cursor(llvm::ArrayRef<uint8_t>(
      reinterpret_cast<const uint8_t*>(section.data()) + start, section.size() - start));
  if (llvm::Error e = cursor.JumpToBit(32)) {
    llvm::consumeError(std::move(e));
    return 0;
  }
  for (;;) {
    size_t at = start + cursor.getCurrentByteNo();  // blocks end on a 32-bit boundary
    if (at == section.size() || magic_at(at))
      return at;
    auto entry = cursor.advance(llvm::BitstreamCursor::AF_DontAutoprocessAbbrevs);
    if (!entry) {
      llvm::consumeError(entry.takeError());
      return 0;
    }
    if (entry->Kind != llvm::BitstreamEntry::SubBlock)
      return 0;
    if (llvm::Error e = cursor.SkipBlock()) {
      llvm::consumeError(std::move(e));
      return 0;
    }
  }
}

// The modules in an object's .llvm.lto section: one, or those of several objects one after
// another, as a relocatable link ("ld -r") joins their sections. What cannot be taken apart
// so is left whole, for the LTO library to report.
std::vector<std::string> modules_in(llvm::StringRef section) {
  std::vector<std::string> modules;
  for (size_t start = 0; start < section.size();) {
    size_t end = bitcode_file_end(section, start);
    if (end == 0) {
      if (section.find_first_not_of('\0', start) == llvm::StringRef::npos)
        break;  // padding after the last module
      modules.push_back(section.substr(start).str());
      break;
    }
    modules.push_back(section.substr(start, end - start).str());
    start = end;
  }
  if (modules.empty())
    modules.push_back(section.str());
  return modules;
}

}  // namespace

bool read_program_ir(const std::string& path, std::vector<std::string>& modules) {
  std::unique_ptr<llvm::MemoryBuffer> buffer = read_file(path);
  if (!buffer)
    return false;
  auto object = llvm::object::ObjectFile::createObjectFile(buffer->getMemBufferRef());
  if (!object) {
    llvm::consumeError(object.takeError());
    return false;
  }
  for (const llvm::object::SectionRef& section : (*object)->sections()) {
    auto name = section.getName();
    if (!name) {
      llvm::consumeError(name.takeError());
      continue;
    }
    if (*name != ".llvm.lto")
      continue;
    auto contents = section.getContents();
    if (!contents) {
      llvm::consumeError(contents.takeError());
      return false;
    }
    modules = modules_in(*contents);
    return true;
  }
  return false;
}

bool add_symbol_names(const std::string& path, std::set<std::string>& names) {
  std::unique_ptr<llvm::MemoryBuffer> buffer = read_file(path);
  if (!buffer)
    return false;
  auto archive = llvm::object::Archive::create(buffer->getMemBufferRef());
  if (!archive) {
    llvm::consumeError(archive.takeError());
    return add_object_symbols(buffer->getMemBufferRef(), names);
  }
  llvm::Error failure = llvm::Error::success();
  for (const llvm::object::Archive::Child& member : (*archive)->children(failure)) {
    auto contents = member.getMemoryBufferRef();
    if (contents)
      add_object_symbols(*contents, names);
    else
      llvm::consumeError(contents.takeError());
  }
  llvm::consumeError(std::move(failure));
  return true;
}

bool optimise_program(const optimisation_request& request, std::string& assembly) {
  register_avr_target();
  std::set<std::string> kept = request.kept;
  std::vector<std::string> rewritten;
  prepare_pieces(request, kept, rewritten);
  input_files files;
  for (size_t i = 0; i < request.pieces.size(); ++i) {
    const program_piece& piece = request.pieces[i];
    const std::string& ir = rewritten[i].empty() ? piece.ir : rewritten[i];
    auto file = llvm::lto::InputFile::create(llvm::MemoryBufferRef(ir, piece.name));
    if (!file) {
      error(piece.name + ": cannot read the program's IR in its .llvm.lto section: " +
            message_of(file.takeError()));
      return false;
    }
    files.push_back(std::move(*file));
  }
  std::map<std::string, size_t> chosen;
  if (!choose_definitions(request, files, chosen))
    return false;

  llvm::lto::Config config;
  config.DefaultTriple = "avr";
  config.CPU = request.cpu;
  if (!request.pieces.empty()) {
    std::string cpu;
    module_target(request.pieces.front().ir, cpu, config.MAttrs);
    if (!cpu.empty())
      config.CPU = cpu;
  }
  config.RelocModel = llvm::Reloc::Static;
  // A section per function and per datum, so that "--gc-sections" can still drop what is
  // kept only because a name outside might have wanted it.
  config.Options.FunctionSections = true;
  config.Options.DataSections = true;
  config.OptLevel = request.level;
  config.CGOptLevel = code_generator_level(request.level);
  config.CGFileType = llvm::CodeGenFileType::AssemblyFile;
  // The code generator reports some errors (in inline assembly, for one) and goes on.
  bool failed = false;
  config.DiagHandler = [&failed](const llvm::DiagnosticInfo& info) {
    if (report(info))
      failed = true;
  };
  llvm::lto::LTO lto(std::move(config));

  for (size_t i = 0; i < files.size(); ++i) {
    std::vector<llvm::lto::SymbolResolution> resolutions;
    for (const llvm::lto::InputFile::Symbol& symbol : files[i]->symbols()) {
      llvm::lto::SymbolResolution r;
      std::string name = symbol.getName().str();
      if (!symbol.isUndefined()) {
        r.Prevailing = chosen[name] == i;
        r.FinalDefinitionInLinkageUnit = r.Prevailing;
        // Explicit sections are the linker script's to place (.init*, .vectors, .eeprom,
        // .noinit...): what is in them is kept whether the program refers to it or not.
        r.VisibleToRegularObj = kept.count(name) || !symbol.getSectionName().empty();
        r.LinkerRedefined = request.redefined.count(name) != 0;
      }
      resolutions.push_back(r);
    }
    if (llvm::Error e = lto.add(std::move(files[i]), resolutions)) {
      error(request.pieces[i].name + ": " + message_of(std::move(e)));
      return false;
    }
  }

  std::map<size_t, llvm::SmallString<0>> outputs;  // by task; a map keeps each text in place
  auto add_stream =
      [&](size_t task,
          const llvm::Twine&) -> llvm::Expected<std::unique_ptr<llvm::CachedFileStream>> {
    return std::make_unique<llvm::CachedFileStream>(
        std::make_unique<llvm::raw_svector_ostream>(outputs[task]));
  };
  if (llvm::Error e = lto.run(add_stream)) {
    error(message_of(std::move(e)));
    return false;
  }
  if (failed)
    return false;
  assembly.clear();
  for (const auto& [task, text] : outputs)
    assembly.append(text.data(), text.size());
  // The joined module is named after a file of LLVM's own; the object names the program.
  const std::string joined = "\t.file\t\"ld-temp.o\"\n";
  size_t at = assembly.find(joined);
  if (at != std::string::npos && !request.module_name.empty())
    assembly.replace(at, joined.size(), "\t.file\t\"" + request.module_name + "\"\n");
  return true;
}

}  // namespace tern::components
