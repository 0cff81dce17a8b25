// Canonical absolute paths.
#pragma once
#include "support/host.h"

namespace tern {

/// A malloc'ed canonical absolute form of path (lower-cased on a host that
/// folds case), or a copy of path when the host cannot resolve it.
char* lrealpath(const char* path, const host_values& h = build_host);

}  // namespace tern
