// Texts for system error numbers and signal numbers.
#pragma once

namespace tern {

struct signal_info {
  int value;
  const char* name;
  const char* msg;
};

/// The host's description of errnum, or "undocumented error #N".
const char* xstrerror(int errnum);
/// The description of signal signo, "Signal N" for a number without one,
/// null for a negative number or one beyond the table.
const char* strsignal(int signo);

}  // namespace tern
