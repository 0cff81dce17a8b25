// What front1 does with each option the driver can hand it that LLVM's compiler proper does
// not take as it stands.
#pragma once

#include <string>

namespace tern::front1 {

/// How an option is honoured.
enum class option_action {
  PASS,    ///< given to the compiler proper unchanged
  MAP,     ///< given as the replacement text (blank-separated words)
  IGNORE,  ///< has no effect here and needs none: accepted silently
  DROP,    ///< not available; the program means the same without it: one warning
  REFUSE,  ///< not available, and leaving it out would change what the program means: error
};

/// One row of the table.
struct option_rule {
  const char* text;  ///< the option, or its beginning when `prefix` is set
  bool prefix;       ///< matches every option that begins with `text`
  option_action action;
  const char* replacement;  ///< MAP: the options given instead
  const char* reason;       ///< DROP and REFUSE: why, for the message
};

/// Returns the first rule that matches `option`, or null when none does.
const option_rule* find_option_rule(const std::string& option);

/// Calls `visit(rule)` for every rule in table order (for help output and tests).
template <typename F> void for_each_option_rule(F visit);

/// The table itself, ended by a row whose `text` is null.
extern const option_rule option_rules[];

template <typename F> void for_each_option_rule(F visit) {
  for (const option_rule* r = option_rules; r->text; ++r)
    visit(*r);
}

}  // namespace tern::front1
