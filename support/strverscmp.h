// Version-aware comparison of texts: runs of digits compare as numbers.
#pragma once

namespace tern {

/// Negative, zero or positive as s1 sorts before, with or after s2.
int strverscmp(const char* s1, const char* s2);

}  // namespace tern
