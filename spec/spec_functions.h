// Spec functions %:NAME(ARGS) and the version comparison they offer.
#pragma once

namespace tern {

struct driver_context;

using spec_function_fn = const char* (*)(driver_context& ctx, int argc, const char** argv);

struct spec_function {
  const char* name;
  spec_function_fn func;
};

/// Evaluates the call whose name starts at p (just after "%:"). Returns the
/// position after its ")" or null when the call failed.
const char* handle_spec_function(driver_context& ctx, const char* p);

const char* if_exists_spec_function(driver_context& ctx, int argc, const char** argv);
const char* if_exists_else_spec_function(driver_context& ctx, int argc, const char** argv);
const char* replace_outfile_spec_function(driver_context& ctx, int argc, const char** argv);
const char* version_compare_spec_function(driver_context& ctx, int argc, const char** argv);

/// Negative, zero or positive as v1 is lower than, equal to or higher than v2;
/// fatal "invalid version number `%s'" for a text that is not a version number.
int compare_version_strings(driver_context& ctx, const char* v1, const char* v2);
/// true if text matches ^([1-9][0-9]*|0)(\.([1-9][0-9]*|0))*$
bool is_version_number(const char* text);

}  // namespace tern
