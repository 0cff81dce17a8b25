// Exclusive creation of a file under a name made unique from a template.
#pragma once
#include <cstdint>

namespace tern {

/// The 62 characters that replace the template's X characters.
inline constexpr char temp_name_letters[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

/// Replaces the six X before the suffix and creates the file exclusively,
/// mode 0600; its descriptor, or -1 (template unchanged when it has no six X
/// before the suffix, emptied when every attempt failed). counter is the
/// persistent name counter, advanced by every call and every attempt.
int mkstemps(uint64_t& counter, char* tmpl, int suffix_len);

}  // namespace tern
