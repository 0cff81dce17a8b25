/*
 * Turns a command line into a front1_request in one pass from left to right.
 * parse_front1_arguments deals with the plain options itself and offers the others to helpers,
 * which say whether they took the option and move the shared index past a separate value. An
 * option that nobody claims is looked up in the option table, and is an error if it has no rule
 * there. What the compiler proper is to receive gathers in frontend_options in command line order,
 * so where two options set the same field, the later one wins. Problems are collected as text in
 * errors and warnings and do not stop the pass.
 */
#include "components/front1/arguments.h"

#include <sstream>

#include "components/common/text.h"
#include "components/front1/option_table.h"

namespace tern::front1 {

namespace {

using components::add_once;
using components::starts_with;

// Splits words at white space, so one replacement text can add several arguments, or none when it
// is blank. It must not be null, since a string is built from it.
void add_words(std::vector<std::string>& out, const char* words) {
  std::istringstream in(words);
  std::string w;
  while (in >> w)
    out.push_back(w);
}

// Options whose value is the next argument, mapped to what the compiler proper is given
// (null: front1 uses or ignores the value itself).
struct separate_option {
  const char* name;
  const char* frontend_name;
};

// Names are compared whole, so only the spelling with a separate value matches here; a joined one
// such as "-isystemdir" goes on to the later tests.
constexpr separate_option separate_options[] = {
    {"-iprefix", "-iprefix"},
    {"-iwithprefix", "-iwithprefix"},
    {"-iwithprefixbefore", "-iwithprefixbefore"},
    {"-isystem", "-isystem"},
    {"-idirafter", "-idirafter"},
    {"-iquote", "-iquote"},
    {"-isysroot", "-isysroot"},
    {"-include", "-include"},
    {"-imacros", "-imacros"},
    {"-dumpbase", nullptr},
    {"-auxbase", nullptr},
    {"-auxbase-strip", nullptr},
    {"-aux-info", nullptr},
};

// Debugging levels: the options the compiler proper gets for "-g", "-g1", "-g3"...
void translate_debug(const std::string& opt, std::vector<std::string>& out, front1_request& r) {
  // Needs opt to begin with "-g"; plain "-g" leaves an empty level. The "gdb" prefix is then cut
  // off, so "-ggdb3" is treated as "-g3".
  std::string level = opt.substr(2);
  if (starts_with(level, "gdb"))
    level = level.substr(3);
  // DWARF 4 by default: the newest version that the AVR binary tools and debugger all read
  // (readelf, objdump -S, addr2line, the linker's messages, gdb), and unlike version 2 it can
  // describe values that optimised code keeps only in registers or computes.
  int dwarf = 4;
  if (starts_with(level, "dwarf")) {
    level = level.substr(5);
    if (starts_with(level, "-")) {
      // atoi gives 0 for text that is no number, which the range check rejects. This return comes
      // before the erase below, so a bad version leaves the earlier debugging options in place.
      dwarf = atoi(level.c_str() + 1);
      if (dwarf < 2 || dwarf > 5) {
        r.errors.push_back("unsupported DWARF version in '" + opt + "'");
        return;
      }
    }
    // What follows "dwarf" is a version and not a level, so it must not reach the level tests.
    // "-gdwarf-5" thus gives limited information with "-dwarf-version=5", and after "-g3" it also
    // takes the macro option away again.
    level.clear();
  }
  // A later -g option replaces an earlier one.
  std::erase_if(out, [](const std::string& o) {
    return starts_with(o, "-debug-info-kind=") || starts_with(o, "-dwarf-version=") ||
           o == "-debug-info-macro";
  });
  // This has to follow the erase: "-g3 -g0" first removes the three options of "-g3" and then adds
  // nothing, so no debugging information is asked for.
  if (level == "0")
    return;
  if (level == "1")
    out.push_back("-debug-info-kind=line-tables-only");
  else if (level.empty() || level == "2" || level == "3")
    out.push_back("-debug-info-kind=limited");
  else {
    r.errors.push_back("unrecognized debugging option '" + opt + "'");
    return;
  }
  out.push_back("-dwarf-version=" + std::to_string(dwarf));
  if (level == "3")
    out.push_back("-debug-info-macro");
}

// The "-M" family. Returns true when `opt` belongs to it; `i` is advanced past a value.
bool take_dependency_option(const std::vector<std::string>& args, size_t& i, front1_request& r) {
  // The reference is bound before the index moves, so opt still names the option, in tests and
  // messages alike, after value() has stepped on to the next argument.
  const std::string& opt = args[i];
  // Gives the text after the first skip characters, or the next argument when nothing is joined:
  // "-MFx.d" and "-MF x.d" both give "x.d". With neither, it records an error and returns an empty
  // string, which the caller still stores.
  auto value = [&](size_t skip) -> std::string {
    if (opt.size() > skip)
      return opt.substr(skip);
    if (i + 1 < args.size())
      return args[++i];
    r.errors.push_back("missing argument to '" + opt + "'");
    return "";
  };
  if (opt == "-M" || opt == "-MM") {
    r.deps_instead_of_output = true;
    r.deps_system_headers = opt == "-M";
  } else if (opt == "-MD" || opt == "-MMD") {
    r.deps_with_output = true;
    r.deps_system_headers = opt == "-MD";
    // Passing the option's whole length as skip means nothing can count as joined, so the file
    // name is taken from the next argument. A later "-MF" replaces it, as both set deps_file.
    r.deps_file = value(opt.size());
  } else if (starts_with(opt, "-MF")) {
    r.deps_file = value(3);
  } else if (starts_with(opt, "-MT")) {
    // The flag beside the name records which option gave it: false for "-MT", true for "-MQ".
    // Targets add up in order and do not replace each other.
    r.deps_targets.emplace_back(value(3), false);
  } else if (starts_with(opt, "-MQ")) {
    r.deps_targets.emplace_back(value(3), true);
  } else if (opt == "-MP") {
    r.deps_phony = true;
  } else if (opt == "-MG") {
    r.deps_missing_ok = true;
  } else {
    return false;
  }
  return true;
}

// "-D", "-U", "-I" with a joined or a separate value.
bool take_joined_or_separate(const std::vector<std::string>& args, size_t& i, front1_request& r) {
  const std::string& opt = args[i];
  for (const char* name : {"-D", "-U", "-I", "-A"}) {
    if (!starts_with(opt, name))
      continue;
    std::string v;
    if (opt.size() > 2) {
      v = opt.substr(2);
    } else if (i + 1 < args.size()) {
      v = args[++i];
    } else {
      // True is returned although the value is missing: the option was recognised, and false would
      // let the caller go on and report it a second time.
      r.errors.push_back(std::string("missing argument to '") + name + "'");
      return true;
    }
    // For "-I-" only the earlier entries are rewritten and the option itself is not passed on:
    // "-Ia -I- -Ib" becomes "-iquote a -I b".
    if (name[1] == 'A') {
      add_once(r.warnings, "option '-A" + v +
                               "' is ignored: LLVM's preprocessor has no assertions, so no "
                               "'#if #predicate' test can see it");
    } else if (name[1] == 'I' && v == "-") {
      // Directories named before "-I-" are searched for quoted includes only.
      for (size_t k = 0; k + 1 < r.frontend_options.size(); ++k)
        if (r.frontend_options[k] == "-I")
          r.frontend_options[k] = "-iquote";
    } else {
      // Name and value go in as two elements even when they were joined, so "-DX=1" becomes "-D",
      // "X=1". The rewriting for "-I-" depends on this, because it looks for elements that are
      // exactly "-I".
      r.frontend_options.push_back(name);
      r.frontend_options.push_back(v);
    }
    return true;
  }
  return false;
}

// "--param NAME=VALUE" and "--param=NAME=VALUE".
bool take_param(const std::vector<std::string>& args, size_t& i, front1_request& r) {
  const std::string& opt = args[i];
  std::string value;
  if (opt == "--param") {
    if (i + 1 >= args.size()) {
      r.errors.push_back("missing argument to '--param'");
      return true;
    }
    value = args[++i];
  } else if (starts_with(opt, "--param=")) {
    value = opt.substr(8);
  } else {
    return false;
  }
  // The value is not checked; it only appears in the message. Different parameters each get a
  // warning, while an exact repeat adds none.
  add_once(r.warnings, "option '--param " + value +
                           "' is ignored: LLVM's optimiser has no such parameter; it only tunes "
                           "the generated code");
  return true;
}

// Carries out a table rule for opt. A MAP rule must have a replacement, and DROP and REFUSE rules
// a reason, because these are used without a null check. DROP lets the run go on with a warning,
// whereas REFUSE records an error; repeats of either are reported once.
void apply_rule(const std::string& opt, const option_rule& rule, front1_request& r) {
  switch (rule.action) {
  case option_action::PASS:
    r.frontend_options.push_back(opt);
    break;
  case option_action::MAP:
    add_words(r.frontend_options, rule.replacement);
    break;
  case option_action::IGNORE:
    break;
  case option_action::DROP:
    add_once(r.warnings, "option '" + opt + "' is ignored: " + rule.reason);
    break;
  case option_action::REFUSE:
    add_once(r.errors, "option '" + opt + "' is not supported: " + rule.reason);
    break;
  }
}

// The C++ options. Returns true when `opt` is one.
bool take_cplusplus_option(const std::string& opt, front1_request& r) {
  // Pairs the name after "-f" or "-fno-" with the member of cplusplus_features it sets, so a new
  // on/off switch needs just a row in the table below.
  struct feature_switch {
    const char* name;
    bool cplusplus_features::*feature;
  };
  static constexpr feature_switch switches[] = {
      {"rtti", &cplusplus_features::rtti},
      {"threadsafe-statics", &cplusplus_features::threadsafe_statics},
  };
  for (const feature_switch& s : switches) {
    if (opt == std::string("-f") + s.name) {
      r.cxx.*s.feature = true;
      return true;
    }
    if (opt == std::string("-fno-") + s.name) {
      r.cxx.*s.feature = false;
      return true;
    }
  }
  // Only the positive forms are errors. The negative ones ask for what is already the case and are
  // accepted silently below.
  if (opt == "-fexceptions" || opt == "-fcxx-exceptions") {
    add_once(r.errors, "option '" + opt +
                           "' is not supported: there is no unwinder for AVR, so a thrown "
                           "exception could never be caught; build without exceptions");
    return true;
  }
  // Without exceptions, the lists of exceptions a function may throw are never checked.
  if (opt == "-fno-exceptions" || opt == "-fno-cxx-exceptions" || opt == "-fenforce-eh-specs" ||
      opt == "-fno-enforce-eh-specs")
    return true;
  // Destructors of static objects are always registered with the C library's atexit, which
  // runs them at exit as it runs a C program's functions.
  if (opt == "-fno-use-cxa-atexit")
    return true;
  if (opt == "-fuse-cxa-atexit") {
    add_once(r.warnings, "option '-fuse-cxa-atexit' is ignored: destructors of static objects "
                         "are registered with atexit, which runs them at exit in the same order");
    return true;
  }
  // Every Arduino build passes it. LLVM's C++ front end has no permissive mode: code that is
  // right compiles the same, code that needs it still gets errors.
  if (opt == "-fpermissive" || opt == "-fno-permissive")
    return true;
  if (opt == "-ansi") {
    r.have_std = true;
    r.frontend_options.push_back("-std=c++98");
    return true;
  }
  return false;
}

}  // namespace

// Parses args, which must not include the program's name, since any word without a leading dash
// becomes an input. With cplusplus set, the language starts as C++ and the C++ options and "-x"
// languages are accepted. The request is returned filled in as far as possible even when errors is
// not empty, so the caller has to look there before using it.
front1_request parse_front1_arguments(const std::vector<std::string>& args, bool cplusplus) {
  front1_request r;
  if (cplusplus)
    r.language = source_language::CXX;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    // A lone "-" and an empty argument count as inputs. Past this point opt has a dash and at
    // least one more character, which the substr calls for two-character prefixes rely on.
    if (opt == "-" || opt.empty() || opt[0] != '-') {
      r.inputs.push_back(opt);
      continue;
    }
    if (opt == "-o") {
      if (i + 1 < args.size())
        r.output = args[++i];
      else
        r.errors.push_back("missing argument to '-o'");
      continue;
    }
    if (starts_with(opt, "-o")) {
      r.output = opt.substr(2);
      continue;
    }
    if (opt == "-E") {
      r.preprocess_only = true;
      continue;
    }
    if (opt == "-fpreprocessed") {
      // Works from the language known so far, so the position matters: a later "-x" or "-lang-c"
      // replaces the result.
      r.language = is_cplusplus(r.language) ? source_language::PREPROCESSED_CXX
                                            : source_language::PREPROCESSED_C;
      continue;
    }
    if (opt == "-lang-asm") {
      r.language = source_language::ASSEMBLER_WITH_CPP;
      continue;
    }
    if (opt == "-lang-c") {
      r.language = source_language::C;
      continue;
    }
    if (opt == "-fsyntax-only") {
      r.syntax_only = true;
      continue;
    }
    if (starts_with(opt, "-mmcu=")) {
      r.device = opt.substr(6);
      continue;
    }
    if (opt == "-funsigned-bitfields") {
      r.unsigned_bitfields = true;
      continue;
    }
    if (opt == "-nostdinc") {
      r.nostdinc = true;
      continue;
    }
    if (opt == "-nostdinc++" || opt == "-quiet" || opt == "-Q") {
      continue;
    }
    if (opt == "-v") {
      r.verbose = true;
      continue;
    }
    if (opt == "-version") {
      r.print_version = true;
      continue;
    }
    if (opt == "--help") {
      r.help = true;
      continue;
    }
    if (opt == "--target-help") {
      r.target_help = true;
      continue;
    }
    if (opt == "-x") {
      if (i + 1 >= args.size()) {
        r.errors.push_back("missing argument to '-x'");
        continue;
      }
      // An unsupported name is reported but still consumed, so it is not mistaken for an input,
      // and the language stays as it was.
      const std::string& lang = args[++i];
      if (lang == "c")
        r.language = source_language::C;
      else if (lang == "cpp-output")
        r.language = source_language::PREPROCESSED_C;
      else if (lang == "assembler-with-cpp")
        r.language = source_language::ASSEMBLER_WITH_CPP;
      else if (cplusplus && lang == "c++")
        r.language = source_language::CXX;
      else if (cplusplus && lang == "c++-cpp-output")
        r.language = source_language::PREPROCESSED_CXX;
      else
        r.errors.push_back("language '" + lang + "' is not supported");
      continue;
    }
    bool separate = false;
    for (const separate_option& s : separate_options) {
      if (opt != s.name)
        continue;
      // Set before the check for a value, so that an option lacking one is also finished with; the
      // break below leaves only the inner loop.
      separate = true;
      if (i + 1 >= args.size()) {
        r.errors.push_back("missing argument to '" + opt + "'");
        break;
      }
      const std::string& value = args[++i];
      if (s.frontend_name) {
        r.frontend_options.push_back(s.frontend_name);
        r.frontend_options.push_back(value);
      } else if (opt == "-dumpbase") {
        r.dumpbase = value;
      } else if (opt == "-auxbase") {
        r.auxbase = value;
      } else if (opt == "-auxbase-strip") {
        // The object's name less its suffix: "obj/x.o" gives "obj/x".
        size_t dot = value.rfind('.');
        // A dot before the last slash belongs to a directory: in "out.d/x" the dot is at 3 and the
        // slash at 5, so the name is kept whole.
        size_t slash = value.rfind('/');
        r.auxbase = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                        ? value
                        : value.substr(0, dot);
      } else if (opt == "-aux-info") {
        add_once(r.warnings, "option '-aux-info' is ignored: no prototype listing is written");
      }
      break;
    }
    if (separate)
      continue;
    // Each helper returns true once it has recognised the option, even if it recorded an error,
    // and the first to do so ends the chain. One that returns false has changed neither the index
    // nor the request.
    if (take_dependency_option(args, i, r) || take_param(args, i, r) ||
        take_joined_or_separate(args, i, r))
      continue;
    if (starts_with(opt, "-g")) {
      // An option with its own table rule still turns debugging on, at the level of plain "-g".
      // Since that replaces earlier levels, such an option after "-g3" brings the level down to
      // limited, without macros.
      if (const option_rule* rule = find_option_rule(opt)) {
        apply_rule(opt, *rule, r);
        translate_debug("-g", r.frontend_options, r);
      } else {
        translate_debug(opt, r.frontend_options, r);
      }
      continue;
    }
    // Comes before the table lookup, so in C++ these meanings take precedence; in C the same
    // spellings go on to the tests below.
    if (cplusplus && take_cplusplus_option(opt, r))
      continue;
    // The code generator warns of functions whose frame is larger than N bytes.
    if (starts_with(opt, "-Wframe-larger-than=") || starts_with(opt, "-Wstack-usage=")) {
      // Both spellings end up as the same option: "-Wstack-usage=256" gives
      // "-fwarn-stack-size=256". The number is passed on unchecked.
      r.frontend_options.push_back("-fwarn-stack-size=" + opt.substr(opt.find('=') + 1));
      continue;
    }
    if (opt == "-ffinite-loops" || opt == "-fno-finite-loops") {
      r.finite_loops = opt == "-ffinite-loops";
      continue;
    }
    if (opt == "-fstack-usage") {
      r.stack_usage = true;
      continue;
    }
    if (opt == "-fno-stack-usage") {
      r.stack_usage = false;
      continue;
    }
    // The switches of the inline semantics of the 1989 dialect: the compiler proper takes
    // the positive one as it is and has no negative one (the dialect of -std decides).
    if (starts_with(opt, "-f") && opt.size() > 11 &&
        opt.compare(opt.size() - 9, 9, "89-inline") == 0) {
      // The length test above requires some text between "-f" and the nine characters of
      // "89-inline", and keeps the start of the comparison in range. "-fgnu89-inline" is passed
      // on, "-fno-gnu89-inline" only warned about.
      if (starts_with(opt, "-fno-"))
        add_once(r.warnings, "option '" + opt +
                                 "' is ignored: LLVM's compiler proper has no such switch; inline "
                                 "functions follow the C dialect that -std chooses");
      else
        r.frontend_options.push_back(opt);
      continue;
    }
    if (opt == "-flto" || starts_with(opt, "-flto=") || opt == "-fno-lto") {
      // The last of these options decides, and a value after "-flto=" is not kept.
      r.link_time_optimisation = opt != "-fno-lto";
      continue;
    }
    if (opt == "-fdiagnostics-color" || opt == "-fdiagnostics-color=always" ||
        opt == "-fcolor-diagnostics") {
      r.colour = front1_request::colour_choice::ALWAYS;
      continue;
    }
    if (opt == "-fno-diagnostics-color" || opt == "-fdiagnostics-color=never" ||
        opt == "-fno-color-diagnostics") {
      r.colour = front1_request::colour_choice::NEVER;
      continue;
    }
    if (opt == "-fdiagnostics-color=auto") {
      r.colour = front1_request::colour_choice::AUTO;
      continue;
    }
    if (starts_with(opt, "-fdiagnostics-color=")) {
      // The three accepted values were handled above, so whatever reaches this test is wrong, an
      // empty value included.
      add_once(r.errors, "argument to '-fdiagnostics-color=' must be 'always', 'never' or 'auto'");
      continue;
    }
    if (opt == "-ansi" || starts_with(opt, "-std="))
      r.have_std = true;
    // There is no continue after have_std is set, because the option itself still needs its rule
    // from the table. In C++, "-ansi" does not get this far: take_cplusplus_option has already
    // replaced it with "-std=c++98".
    if (const option_rule* rule = find_option_rule(opt)) {
      apply_rule(opt, *rule, r);
      continue;
    }
    add_once(r.errors, "unrecognized option '" + opt + "'");
  }
  return r;
}

}  // namespace tern::front1
