#include "components/llvm/progmem_attribute.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/Attr.h>
#include <clang/AST/Decl.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/Basic/DiagnosticSema.h>
#include <clang/Basic/ParsedAttrInfo.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Sema/ParsedAttr.h>
#include <clang/Sema/Sema.h>

#include <memory>
#include <string>
#include <vector>

namespace tern::components {

namespace {

// The section the linker scripts place in flash with the program's other constant data.
constexpr const char* progmem_section = ".progmem.data";

// The attribute written on a struct, union, enum or typedef puts every variable of that type
// into flash. The type's declaration keeps this annotation as the mark.
constexpr const char* progmem_type_mark = "tern.progmem";

bool has_progmem_mark(const clang::Decl* d) {
  for (const auto* a : d->specific_attrs<clang::AnnotateAttr>())
    if (a->getAnnotation() == progmem_type_mark)
      return true;
  return false;
}

// True if the type, or the element type of an array type, was declared with the attribute
// (through any chain of typedefs).
bool is_progmem_type(clang::QualType type) {
  while (!type.isNull()) {
    const clang::Type* t = type.getTypePtr();
    if (const auto* typedef_type = llvm::dyn_cast<clang::TypedefType>(t)) {
      if (has_progmem_mark(typedef_type->getDecl()))
        return true;
    } else if (const auto* array = llvm::dyn_cast<clang::ArrayType>(t)) {
      type = array->getElementType();
      continue;
    } else if (const auto* tag = llvm::dyn_cast<clang::TagType>(t)) {
      for (const clang::TagDecl* d : tag->getDecl()->redecls())
        if (has_progmem_mark(d))
          return true;
      return false;
    }
    clang::QualType next = t->getLocallyUnqualifiedSingleStepDesugaredType();
    if (next.getTypePtr() == t)
      return false;
    type = next;
  }
  return false;
}

// Flash cannot be written by the program: only objects that are const may live there.
bool is_const_object(const clang::VarDecl* var) {
  return var->getASTContext().getBaseElementType(var->getType()).isConstQualified();
}

void report_not_const(clang::DiagnosticsEngine& diags, const clang::VarDecl* var) {
  unsigned id = diags.getCustomDiagID(
      clang::DiagnosticsEngine::Error,
      "variable %0 must be const to be placed in program memory by the 'progmem' attribute");
  diags.Report(var->getLocation(), id) << var;
}

// A section given explicitly with the section attribute is kept.
void place_in_flash(clang::VarDecl* var, clang::SourceRange range) {
  if (!var->hasAttr<clang::SectionAttr>())
    var->addAttr(clang::SectionAttr::CreateImplicit(var->getASTContext(), progmem_section, range));
}

// The attribute as clang parses it: on a variable, the variable goes to flash; on a type's
// declaration, the type is marked and its variables are placed once they are declared.
// Written as __attribute__((progmem)) (clang's first attribute syntax, which the C library's
// PROGMEM uses), or as [[progmem]] in C23 and C++, as tern's other attributes are.
struct progmem_attr_info : clang::ParsedAttrInfo {
  static constexpr Spelling spellings[] = {
      {clang::AttributeCommonInfo::Syntax(1), "progmem"},
      {clang::AttributeCommonInfo::AS_C23, "progmem"},
      {clang::AttributeCommonInfo::AS_CXX11, "progmem"},
  };

  progmem_attr_info() { Spellings = spellings; }

  bool diagAppertainsToDecl(clang::Sema& sema, const clang::ParsedAttr& attr,
                            const clang::Decl* d) const override {
    if (llvm::isa<clang::VarDecl, clang::TagDecl, clang::TypedefNameDecl>(d))
      return true;
    sema.Diag(attr.getLoc(), clang::diag::warn_attribute_wrong_decl_type_str)
        << attr << attr.isRegularKeywordAttribute() << "variables and types";
    return false;
  }

  AttrHandling handleDeclAttribute(clang::Sema& sema, clang::Decl* d,
                                   const clang::ParsedAttr& attr) const override {
    auto* var = llvm::dyn_cast<clang::VarDecl>(d);
    if (!var) {
      d->addAttr(clang::AnnotateAttr::CreateImplicit(sema.Context, progmem_type_mark, nullptr, 0,
                                                     attr.getRange()));
      return AttributeApplied;
    }
    // Variables on the stack or in registers stay where they are.
    if (!var->hasGlobalStorage()) {
      sema.Diag(attr.getLoc(), clang::diag::warn_attribute_ignored) << attr;
      return AttributeNotApplied;
    }
    if (!is_const_object(var)) {
      report_not_const(sema.getDiagnostics(), var);
      return AttributeNotApplied;
    }
    place_in_flash(var, attr.getRange());
    return AttributeApplied;
  }
};

// Finds the variables of program-memory types in a declaration, including static variables
// inside function bodies.
class progmem_type_visitor : public clang::RecursiveASTVisitor<progmem_type_visitor> {
public:
  explicit progmem_type_visitor(clang::DiagnosticsEngine& diags) : diags_(diags) {}

  bool VisitVarDecl(clang::VarDecl* var) {
    if (!var->hasGlobalStorage() || var->hasAttr<clang::SectionAttr>() ||
        !is_progmem_type(var->getType()))
      return true;
    if (is_const_object(var)) {
      place_in_flash(var, var->getSourceRange());
    } else {
      // The program may write to it: it stays in RAM, and the reader is told.
      unsigned id = diags_.getCustomDiagID(clang::DiagnosticsEngine::Warning,
                                           "variable %0 has a program-memory type but is not "
                                           "const; it is placed in RAM");
      diags_.Report(var->getLocation(), id) << var;
    }
    return true;
  }

private:
  clang::DiagnosticsEngine& diags_;
};

// Sees each top-level declaration before code is generated for it.
class progmem_type_consumer : public clang::ASTConsumer {
public:
  explicit progmem_type_consumer(clang::DiagnosticsEngine& diags) : visitor_(diags) {}

  bool HandleTopLevelDecl(clang::DeclGroupRef group) override {
    for (clang::Decl* d : group)
      visitor_.TraverseDecl(d);
    return true;
  }

private:
  progmem_type_visitor visitor_;
};

// Runs the consumer before the main action (code generation) of every compilation.
class progmem_type_action : public clang::PluginASTAction {
protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance& ci,
                                                        llvm::StringRef) override {
    return std::make_unique<progmem_type_consumer>(ci.getDiagnostics());
  }

  bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>&) override {
    return true;
  }

  ActionType getActionType() override { return AddBeforeMainAction; }
};

}  // namespace

void register_progmem_attribute() {
  static clang::ParsedAttrInfoRegistry::Add<progmem_attr_info> attribute(
      "progmem", "places variables in program memory");
  static clang::FrontendPluginRegistry::Add<progmem_type_action> action(
      "tern-progmem-types", "places the variables of program-memory types");
}

}  // namespace tern::components
