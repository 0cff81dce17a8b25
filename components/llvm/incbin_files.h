// The assembler's ".incbin" directive, limited to regular files of a size AVR memory can hold.
#pragma once

#include <llvm/MC/MCParser/MCAsmParserExtension.h>

#include <memory>

namespace tern::components {

/// The largest file ".incbin" takes: 16 MiB, the most that 24-bit program addresses reach.
constexpr unsigned long long largest_incbin_file = 1ull << 24;

/// Makes `parser` handle ".incbin" itself: a file that is not a regular one (a device, a FIFO,
/// "/dev/zero") or that is larger than largest_incbin_file is an error at the directive's line,
/// not a read without end; other files are included as LLVM's own directive includes them.
/// The handler lives in the returned extension, which must outlive the parser's run.
std::unique_ptr<llvm::MCAsmParserExtension> limit_incbin_files(llvm::MCAsmParser& parser);

}  // namespace tern::components
