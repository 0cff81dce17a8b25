/*
 * Rewrites the argument vector so that later code meets short options in place of the "--" forms.
 * map_long_options walks the elements and hands each "--" one to translate_long_option, which
 * takes the first fitting table row; other switches are copied along with the separate arguments
 * they take. Both functions move the same index past consumed arguments. The resulting words are
 * table texts, pointers to the old arguments or joined texts in ctx.strings, so the old arguments
 * have to live as long as the result.
 */
#include "options/long_options.h"

#include <cstring>

#include "options/option_context.h"
#include "options/options.h"
#include "options/process_command.h"
#include "support/diagnostics.h"
#include "support/strings.h"

namespace tern {

// Row order matters. A name has to stand before longer names that begin with it: if
// "--pedantic-errors" came first, "--pedantic" would pass there for an abbreviation, and its own
// later row would make it ambiguous. The final row fits any longer text that begins with "--", so
// rows placed after it would not be reached by such text.
const option_map option_map_table[n_option_map] = {
    {"--all-warnings", "-Wall", nullptr},
    {"--ansi", "-ansi", nullptr},
    {"--assemble", "-S", nullptr},
    {"--assert", "-A", "a"},
    {"--classpath", "-fclasspath=", "aj"},
    {"--bootclasspath", "-fbootclasspath=", "aj"},
    {"--CLASSPATH", "-fclasspath=", "aj"},
    {"--combine", "-combine", nullptr},
    {"--comments", "-C", nullptr},
    {"--comments-in-macros", "-CC", nullptr},
    {"--compile", "-c", nullptr},
    {"--debug", "-g", "oj"},
    {"--define-macro", "-D", "aj"},
    {"--dependencies", "-M", nullptr},
    {"--dump", "-d", "a"},
    {"--dumpbase", "-dumpbase", "a"},
    {"--encoding", "-fencoding=", "aj"},
    {"--entry", "-e", nullptr},
    {"--extra-warnings", "-W", nullptr},
    {"--extdirs", "-fextdirs=", "aj"},
    {"--for-assembler", "-Wa", "a"},
    {"--for-linker", "-Xlinker", "a"},
    {"--force-link", "-u", "a"},
    {"--coverage", "-coverage", nullptr},
    {"--imacros", "-imacros", "a"},
    {"--include", "-include", "a"},
    {"--include-barrier", "-I-", nullptr},
    {"--include-directory", "-I", "aj"},
    {"--include-directory-after", "-idirafter", "a"},
    {"--include-prefix", "-iprefix", "a"},
    {"--include-with-prefix", "-iwithprefix", "a"},
    {"--include-with-prefix-before", "-iwithprefixbefore", "a"},
    {"--include-with-prefix-after", "-iwithprefix", "a"},
    {"--language", "-x", "a"},
    {"--library-directory", "-L", "a"},
    {"--machine", "-m", "aj"},
    {"--machine-", "-m", "*j"},
    {"--no-integrated-cpp", "-no-integrated-cpp", nullptr},
    {"--no-line-commands", "-P", nullptr},
    {"--no-precompiled-includes", "-noprecomp", nullptr},
    {"--no-standard-includes", "-nostdinc", nullptr},
    {"--no-standard-libraries", "-nostdlib", nullptr},
    {"--no-warnings", "-w", nullptr},
    {"--optimize", "-O", "oj"},
    {"--output", "-o", "a"},
    {"--output-class-directory", "-foutput-class-dir=", "ja"},
    {"--param", "--param", "a"},
    {"--pass-exit-codes", "-pass-exit-codes", nullptr},
    {"--pedantic", "-pedantic", nullptr},
    {"--pedantic-errors", "-pedantic-errors", nullptr},
    {"--pie", "-pie", nullptr},
    {"--pipe", "-pipe", nullptr},
    {"--prefix", "-B", "a"},
    {"--preprocess", "-E", nullptr},
    {"--print-search-dirs", "-print-search-dirs", nullptr},
    {"--print-file-name", "-print-file-name=", "aj"},
    {"--print-libtern-file-name", "-print-libtern-file-name", nullptr},
    {"--print-missing-file-dependencies", "-MG", nullptr},
    {"--print-multi-lib", "-print-multi-lib", nullptr},
    {"--print-multi-directory", "-print-multi-directory", nullptr},
    {"--print-multi-os-directory", "-print-multi-os-directory", nullptr},
    {"--print-prog-name", "-print-prog-name=", "aj"},
    {"--profile", "-p", nullptr},
    {"--profile-blocks", "-a", nullptr},
    {"--quiet", "-q", nullptr},
    {"--resource", "-fcompile-resource=", "aj"},
    {"--save-temps", "-save-temps", nullptr},
    {"--shared", "-shared", nullptr},
    {"--silent", "-q", nullptr},
    {"--specs", "-specs=", "aj"},
    {"--static", "-static", nullptr},
    {"--std", "-std=", "aj"},
    {"--symbolic", "-symbolic", nullptr},
    {"--sysroot", "--sysroot=", "aj"},
    {"--time", "-time", nullptr},
    {"--trace-includes", "-H", nullptr},
    {"--traditional", "-traditional", nullptr},
    {"--traditional-cpp", "-traditional-cpp", nullptr},
    {"--trigraphs", "-trigraphs", nullptr},
    {"--undefine-macro", "-U", "aj"},
    {"--user-dependencies", "-MM", nullptr},
    {"--verbose", "-v", nullptr},
    {"--warn-", "-W", "*j"},
    {"--write-dependencies", "-MD", nullptr},
    {"--write-user-dependencies", "-MMD", nullptr},
    {"--", "-f", "*j"},
};

namespace {

// The vector's elements are never written through; the scan only reads them.
char* as_arg(const char* text) { return const_cast<char*>(text); }

// info must not be null; the caller passes "" for a row without letters.
bool has_letter(const char* info, char letter) { return strchr(info, letter) != nullptr; }

// true if a row after the given one also begins with the abbreviation a.
bool later_row_begins_with(int row, const char* a, size_t arglen) {
  for (int k = row + 1; k < n_option_map; k++) {
    const char* name = option_map_table[k].name;
    // A name equal to the abbreviation counts as well. The catch-all "--" is too short to make a
    // text of three or more characters ambiguous.
    if (strlen(name) >= arglen && strncmp(name, a, arglen) == 0)
      return true;
  }
  return false;
}

// Translates the long option argv[*i] into out; advances *i past an argument
// it takes from the next element.
void translate_long_option(option_context& ctx, int argc, char** argv, int* i,
                           std::vector<char*>& out) {
  const char* a = argv[*i];
  size_t arglen = strlen(a);
  for (int row = 0; row < n_option_map; row++) {
    const option_map& m = option_map_table[row];
    size_t optlen = strlen(m.name);
    const char* info = m.arg_info ? m.arg_info : "";
    // Comparing the shorter length lets a row fit both an abbreviation ("--verb") and a name with
    // text after it ("--output=x").
    size_t complen = arglen < optlen ? arglen : optlen;
    if (strncmp(a, m.name, complen) != 0)
      continue;
    // "--" alone names no option: it is not an abbreviation of every row,
    // only the catch-all row with nothing after it.
    if (arglen < optlen && arglen <= 2)
      continue;

    const char* arg = nullptr;
    // An exact name skips this test, so "--comments" is accepted although "--comments-in-macros"
    // follows, while "--comment" fits both rows and is rejected.
    if (arglen < optlen && later_row_begins_with(row, a, arglen)) {
      error(ctx.diag, "ambiguous abbreviation %s", a);
      return;
    }
    // Text after the name fits if it starts with "=" or the row has "*". "--machine-avr5" is
    // therefore passed over by "--machine" and taken by "--machine-", with "avr5" as its argument.
    if (arglen > optlen) {
      if (a[optlen] == '=')
        arg = a + optlen + 1;
      else if (has_letter(info, '*'))
        arg = a + optlen;
      else
        continue;
    } else if (has_letter(info, '*')) {
      error(ctx.diag, "incomplete '%s' option", m.name);
      return;
    }

    // An empty "=" value still counts as an argument: "--output=" gives "-o" and "" and leaves the
    // next element alone.
    if (has_letter(info, 'a') && arg == nullptr) {
      if (*i + 1 >= argc) {
        error(ctx.diag, "missing argument to '%s' option", m.name);
        return;
      }
      // Moving the caller's index keeps the loop in map_long_options from handling this element a
      // second time.
      arg = argv[++*i];
    } else if (arg != nullptr && !has_letter(info, 'a') && !has_letter(info, '*') &&
               !has_letter(info, 'o')) {
      error(ctx.diag, "extraneous argument to '%s' option", m.name);
      // Only the argument is dropped; "--ansi=1" still yields "-ansi".
      arg = nullptr;
    }

    // With "j", "--define-macro=X=1" becomes the single word "-DX=1", since only the "=" right
    // after the name is removed. Without it, "--output=x" becomes the two words "-o" and "x".
    if (arg != nullptr && has_letter(info, 'j')) {
      out.push_back(concat(ctx.strings, {m.equivalent, arg}));
    } else {
      out.push_back(as_arg(m.equivalent));
      if (arg != nullptr)
        out.push_back(as_arg(arg));
    }
    return;
  }
}

// Number of following arguments the switch argument arg takes with it.
int consumed_arguments(const char* arg) {
  const char* p = arg + 1;
  // switch_arity returns 0 for these three, yet the word after them must not be translated:
  // "-Xlinker --verbose" has to come out unchanged.
  if (strcmp(p, "Xlinker") == 0 || strcmp(p, "Xpreprocessor") == 0 || strcmp(p, "Xassembler") == 0)
    return 1;
  return switch_arity(p);
}

}  // namespace

void map_long_options(option_context& ctx, int* argc, char*** argv) {
  int old_argc = *argc;
  char** old_argv = *argv;
  std::vector<char*>& out = ctx.opts.translated_argv;
  // This ends the use of a vector returned by an earlier call, so such a vector must not be passed
  // in as *argv.
  out.clear();
  // One element yields at most two words, as "--output=x" does, so the result and its null fit
  // without another allocation.
  out.reserve(2 * static_cast<size_t>(old_argc) + 4);
  out.push_back(old_argv[0]);
  for (int i = 1; i < old_argc; i++) {
    char* arg = old_argv[i];
    if (arg[0] == '-' && arg[1] == '-') {
      translate_long_option(ctx, old_argc, old_argv, &i, out);
    } else if (arg[0] == '-') {
      out.push_back(arg);
      // At the end of the vector the copying just stops: a trailing "-o" is kept without a message
      // here.
      for (int n = consumed_arguments(arg); n > 0 && i + 1 < old_argc; n--)
        out.push_back(old_argv[++i]);
    } else {
      out.push_back(arg);
    }
  }
  *argc = static_cast<int>(out.size());
  // Added after the count is taken, so *argc does not include the null.
  out.push_back(nullptr);
  *argv = out.data();
}

}  // namespace tern
