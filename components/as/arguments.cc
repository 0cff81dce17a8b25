/*
 * Turns the assembler's command line into one as_request in a single pass from left to right. The
 * first branch that matches takes the option, so exact spellings stand before the prefixes that
 * would swallow them, and what no branch knows goes on to the table of dropped options and then to
 * an error. Nothing stops the pass: problems are gathered as texts in the request, and its other
 * fields are filled in all the same, so errors has to be looked at before they are used.
 */
#include "components/as/arguments.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "components/common/text.h"

namespace tern::as {

namespace {

using components::add_once;
using components::starts_with;

// Options that change nothing in the object file LLVM's assembler writes for AVR.
constexpr const char* accepted_silently[] = {
    "--traditional-format",
    "-Qy",
    "-Qn",
    "-Q",
    "-n",
    "-K",
    "--statistics",
    "-J",
    "--no-pad-sections",
    "-R",
    "-X",
    "--warn",
    "-mno-skip-bug",
    "--gdwarf-sections",
    // Every object file keeps the relocations of its branches for linker relaxation.
    "-mrelax",
    "-mlink-relax",
};

// An option that is taken but has no effect, with the text that ends its warning. With prefix set,
// name matches options that begin with it; otherwise the whole option must be equal.
struct dropped_option {
  const char* name;
  bool prefix;
  const char* reason;
};

// Options that set the layout of the listing of another assembler; this listing has its own
// layout, one line per instruction. Their value must be a number.
constexpr const char* listing_layout_options[] = {
    "--listing-lhs-width=",
    "--listing-lhs-width2=",
    "--listing-rhs-width=",
    "--listing-cont-lines=",
};

// A match here leaves a warning in the request, while the options of accepted_silently leave no
// trace.
constexpr dropped_option dropped_options[] = {
    {"-mall-opcodes", false, "LLVM's assembler only takes the instructions of the chosen device"},
    {"-mno-wrap", false, "LLVM's assembler never wraps branches around the address space"},
    {"--no-link-relax", false,
     "the object files are always prepared for linker relaxation, which only a link with "
     "--relax does"},
    {"-mno-link-relax", false,
     "the object files are always prepared for linker relaxation, which only a link with "
     "--relax does"},
    {"--MD", false, "LLVM's assembler writes no dependency file"},
};

}  // namespace

as_request parse_as_arguments(const std::vector<std::string>& args) {
  as_request r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    // Takes the next argument as the operand and moves i past it, so the loop does not read it
    // again: "-o -g" names an output file "-g". At the end of the arguments it records an error
    // and returns "", which the branch stores all the same.
    auto value = [&](const char* name) -> std::string {
      if (i + 1 < args.size())
        return args[++i];
      r.errors.push_back(std::string("missing argument to '") + name + "'");
      return "";
    };
    // An empty argument also lands among the inputs, so the branches below see options of at least
    // two characters.
    if (opt == "-" || opt.empty() || opt[0] != '-') {
      r.inputs.push_back(opt);
    } else if (opt == "-o") {
      r.output = value("-o");
    } else if (starts_with(opt, "-o")) {
      r.output = opt.substr(2);
    } else if (starts_with(opt, "-mmcu=")) {
      r.device = opt.substr(6);
    } else if (opt == "-g" || opt == "--gen-debug" || opt == "--gdwarf2" || opt == "--gdwarf-2" ||
               opt == "-gdwarf-2" || opt == "-gdwarf2") {
      r.debug = true;
    } else if (starts_with(opt, "-gstabs") || starts_with(opt, "--gstabs")) {
      // "-gstabs", "--gstabs+"...: line information, in the format LLVM writes.
      r.debug = true;
      add_once(r.warnings, "option '" + opt +
                               "' is ignored: line information is written as "
                               "DWARF instead");
    } else if (auto layout = std::find_if(std::begin(listing_layout_options),
                                          std::end(listing_layout_options),
                                          [&](const char* name) { return starts_with(opt, name); });
               layout != std::end(listing_layout_options)) {
      // The "=" belongs to each table entry, so "--listing-lhs-width2=4" does not match
      // "--listing-lhs-width=", and cutting the entry's length leaves the value, "4". The number
      // is checked and then dropped.
      std::string number = opt.substr(strlen(*layout));
      if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        add_once(r.errors, "option '" + opt + "' needs a number");
    } else if (opt == "-I") {
      r.mc_options.push_back("-I");
      r.mc_options.push_back(value("-I"));
    } else if (starts_with(opt, "-I")) {
      // Both spellings end up as two arguments: "-Iinc" and "-I inc" each give "-I", "inc".
      r.mc_options.push_back("-I");
      r.mc_options.push_back(opt.substr(2));
    } else if (opt == "--defsym") {
      r.mc_options.push_back("--defsym");
      r.mc_options.push_back(value("--defsym"));
    } else if (starts_with(opt, "--defsym=")) {
      r.mc_options.push_back("--defsym");
      r.mc_options.push_back(opt.substr(9));
    } else if (opt == "-W" || opt == "--no-warn") {
      r.mc_options.push_back("--no-warn");
    } else if (opt == "--fatal-warnings") {
      r.mc_options.push_back("--fatal-warnings");
    } else if (opt == "-L" || opt == "--keep-locals") {
      r.mc_options.push_back("--save-temp-labels");
    } else if (opt == "--version" || opt == "-v" || opt == "-version") {
      r.print_version = true;
    } else if (opt == "--help" || opt == "--target-help") {
      r.help = true;
    } else if (starts_with(opt, "-a") &&
               opt.find_first_not_of("acdghlmns", 2) >= std::min(opt.find('='), opt.size())) {
      // -a[cdghlmns...][=FILE]: a listing
      r.listing = true;
      // The text between "-a" and the "=" or the end holds listing letters alone here: in
      // "-adhlns=x.lst" the first other character is the "=" at 7. "-abc" stops at the "b" and is
      // refused further down.
      size_t eq = opt.find('=');
      std::string kinds = opt.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      // A later "-a" option replaces the kinds, but a file named by an earlier one stays unless
      // the later one names its own.
      r.listing_kinds = kinds.empty() ? "hls" : kinds;
      if (eq != std::string::npos)
        r.listing_file = opt.substr(eq + 1);
    } else if (std::find_if(std::begin(accepted_silently), std::end(accepted_silently),
                            [&](const char* a) { return opt == a; }) !=
               std::end(accepted_silently)) {
      // nothing to do
    } else {
      bool dropped = false;
      for (const dropped_option& d : dropped_options) {
        if (d.prefix ? starts_with(opt, d.name) : opt == d.name) {
          add_once(r.warnings, "option '" + opt + "' is ignored: " + d.reason);
          dropped = true;
          break;
        }
      }
      // The error is left for options that matched no table entry, so a dropped option gives a
      // warning alone.
      if (!dropped)
        add_once(r.errors, "unrecognized option '" + opt + "'");
    }
  }
  return r;
}

}  // namespace tern::as
