/*
 * Adds a step to the compilation that warns of interrupt handlers whose names no vector has. A
 * plugin action, registered once, supplies an AST consumer; when the translation unit is complete,
 * the consumer walks its functions, collects the suspect handlers, and only then reads the vector
 * macros from the preprocessor to suggest the closest spellings. The check rests on macro
 * expansion: a correctly spelt NAME_vect has already become __vector_N in the AST, while a
 * misspelt one is still there as written.
 */
#include "components/llvm/interrupt_names.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/Attr.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/Basic/Diagnostic.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Lex/MacroInfo.h>
#include <clang/Lex/Preprocessor.h>
#include <llvm/ADT/StringRef.h>

#include <algorithm>
#include <cctype>

namespace tern::components {

namespace {

// The macros of the device header that name vectors ("TIMER0_COMPA_vect"), as defined at the
// end of the translation unit, in name order.
std::vector<std::string> defined_vector_names(clang::Preprocessor& pp) {
  std::vector<std::string> names;
  for (const auto& [identifier, state] : pp.macros()) {
    llvm::StringRef name = identifier->getName();
    // A macro that was undefined again can still be in the table, hence isMacroDefined; the length
    // test leaves out a bare "_vect".
    if (name.ends_with("_vect") && name.size() > 5 && pp.isMacroDefined(identifier))
      names.push_back(name.str());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The function's name as the linker sees it: an assembler label, else its identifier.
std::string link_name(const clang::FunctionDecl& fd) {
  if (const auto* label = fd.getAttr<clang::AsmLabelAttr>())
    return label->getLabel().str();
  // Operators, constructors and the like have no identifier, and getName must not be called on
  // them; the empty name makes VisitFunctionDecl pass them over.
  return fd.getIdentifier() ? fd.getName().str() : std::string();
}

// Three names A, B, C give 'A', 'B' or 'C'; a single name is just quoted.
std::string alternatives(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "'" : i + 1 == names.size() ? " or '" : ", '") + names[i] + "'";
  return text;
}

class interrupt_name_check final : public clang::ASTConsumer,
                                   public clang::RecursiveASTVisitor<interrupt_name_check> {
public:
  explicit interrupt_name_check(clang::Preprocessor& pp) : pp_(pp) {}

  void HandleTranslationUnit(clang::ASTContext& context) override {
    TraverseDecl(context.getTranslationUnitDecl());
    if (handlers_.empty())
      return;
    std::vector<std::string> vectors = defined_vector_names(pp_);
    clang::DiagnosticsEngine& diags = context.getDiagnostics();
    unsigned with_names = diags.getCustomDiagID(
        clang::DiagnosticsEngine::Warning,
        "'%0' appears to be a misspelled interrupt handler; did you mean %1?");
    unsigned without_names = diags.getCustomDiagID(
        clang::DiagnosticsEngine::Warning,
        "'%0' appears to be a misspelled interrupt handler; a handler is named by the device "
        "header's NAME_vect macros (__vector_N)");
    for (const clang::FunctionDecl* fd : handlers_) {
      std::string name = link_name(*fd);
      std::vector<std::string> near = nearest_vector_names(name, vectors);
      if (near.empty())
        diags.Report(fd->getLocation(), without_names) << name;
      else
        diags.Report(fd->getLocation(), with_names) << name << alternatives(near);
    }
  }

  bool VisitFunctionDecl(clang::FunctionDecl* fd) {
    // Each function once: at its definition, else at its first declaration.
    const clang::FunctionDecl* where =
        fd->getDefinition() ? fd->getDefinition() : fd->getFirstDecl();
    if (where != fd)
      return true;
    // Later declarations inherit the attributes of earlier ones, so the most recent one shows an
    // attribute wherever it was written.
    const clang::FunctionDecl* latest = fd->getMostRecentDecl();
    if (!latest->hasAttr<clang::AVRSignalAttr>() && !latest->hasAttr<clang::AVRInterruptAttr>())
      return true;
    std::string name = link_name(*latest);
    if (!name.empty() && !is_vector_function_name(name))
      handlers_.push_back(fd);
    return true;
  }

private:
  clang::Preprocessor& pp_;
  std::vector<const clang::FunctionDecl*> handlers_;
};

class interrupt_name_action final : public clang::PluginASTAction {
protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance& compiler,
                                                        llvm::StringRef) override {
    return std::make_unique<interrupt_name_check>(compiler.getPreprocessor());
  }
  bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>&) override {
    return true;
  }
  // Runs the check along with the normal compilation, with no plugin option on the command line.
  ActionType getActionType() override { return AddAfterMainAction; }
};

}  // namespace

bool is_vector_function_name(const std::string& name) {
  const std::string prefix = "__vector_";
  // The start file's handler of every vector without one of its own (BADISR_vect).
  if (name == "__vector_default")
    return true;
  // The size test is needed because all_of is true for an empty range: "__vector_" alone is
  // refused, "__vector_14" accepted.
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
         std::all_of(name.begin() + prefix.size(), name.end(),
                     [](unsigned char c) { return std::isdigit(c); });
}

std::vector<std::string> nearest_vector_names(const std::string& name,
                                              const std::vector<std::string>& vector_names) {
  // A misspelling changes a few characters: at most a third of the name.
  unsigned limit = std::max<unsigned>(1, name.size() / 3);
  // Starts one past the limit so that the first candidate within it wins. For "TIMER0_COMPA_vec"
  // (16 characters) the limit is 5 and best starts at 6; "TIMER0_COMPA_vect" at distance 1 lowers
  // it to 1, and "TIMER0_COMPB_vect" at 2 is then passed over.
  unsigned best = limit + 1;
  std::vector<std::string> nearest;
  for (const std::string& candidate : vector_names) {
    unsigned d = llvm::StringRef(name).edit_distance(candidate, true, best);
    if (d < best) {
      best = d;
      nearest.clear();
    }
    if (d == best && d <= limit)
      nearest.push_back(candidate);
  }
  return nearest;
}

void register_interrupt_name_check() {
  // A static local is built on the first call only, and it stays alive for the registry, which
  // links to the entry rather than copying it.
  static clang::FrontendPluginRegistry::Add<interrupt_name_action> action(
      "tern-interrupt-names", "misspelled interrupt handlers");
}

}  // namespace tern::components
