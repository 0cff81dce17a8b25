// Response files: an argument "@FILE" stands for the words written in FILE, so that build
// systems can hand over command lines longer than the host passes to a program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/response_words.h"

namespace tern {

struct option_context;

/// Replaces, in the arguments after argv[0], every "@FILE" whose FILE can be opened and is not
/// a directory by the words of FILE, expanding "@" words inside it likewise (names are taken
/// from the working directory); any other "@" argument stays as it is, so a missing file is
/// then met as an input of that name. Without any "@" argument the vector is left alone.
/// Fatal when a file cannot be read, is not a regular file, is larger than
/// max_response_file_bytes or includes itself. The new vector lives in ctx.opts.
void expand_response_files(option_context& ctx, int* argc, char*** argv);

}  // namespace tern
