#include "support/signals.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace tern {

namespace {

// The host's signal numbers. The first six rows are the ones every build of
// the driver describes; the rest are the other common signals of this host.
const signal_info signal_table[] = {
    {2, "SIGINT", "Interrupt"},
    {4, "SIGILL", "Illegal instruction"},
    {6, "SIGABRT", "Aborted"},
    {8, "SIGFPE", "Arithmetic exception"},
    {11, "SIGSEGV", "Segmentation fault"},
    {15, "SIGTERM", "Terminated"},
    {1, "SIGHUP", "Hangup"},
    {3, "SIGQUIT", "Quit"},
    {5, "SIGTRAP", "Trace/breakpoint trap"},
    {7, "SIGBUS", "Bus error"},
    {9, "SIGKILL", "Killed"},
    {10, "SIGUSR1", "User defined signal 1"},
    {12, "SIGUSR2", "User defined signal 2"},
    {13, "SIGPIPE", "Broken pipe"},
    {14, "SIGALRM", "Alarm clock"},
    {16, "SIGSTKFLT", "Stack fault"},
    {24, "SIGXCPU", "CPU time limit exceeded"},
    {25, "SIGXFSZ", "File size limit exceeded"},
    {26, "SIGVTALRM", "Virtual timer expired"},
    {27, "SIGPROF", "Profiling timer expired"},
    {31, "SIGSYS", "Bad system call"},
    {0, nullptr, nullptr},
};

struct signal_arrays {
  int num_signal_names = 0;
  std::vector<const char*> signal_names;
  std::vector<const char*> sys_siglist;
  int sys_nsig = 0;

  signal_arrays() {
    for (const signal_info* row = signal_table; row->name; row++)
      if (row->value + 1 > num_signal_names)
        num_signal_names = row->value + 1;
    signal_names.assign(num_signal_names, nullptr);
    sys_siglist.assign(num_signal_names, nullptr);
    sys_nsig = num_signal_names;
    for (const signal_info* row = signal_table; row->name; row++) {
      signal_names[row->value] = row->name;
      sys_siglist[row->value] = row->msg;
    }
  }
};

// Built on first use and kept until exit; the tables are the same for every run.
const signal_arrays& arrays() {
  static const signal_arrays built;
  return built;
}

char strerror_buffer[43];
char strsignal_buffer[32];

}  // namespace

const char* xstrerror(int errnum) {
  const char* text = ::strerror(errnum);
  if (text && strncmp(text, "Unknown error", 13) != 0)
    return text;
  snprintf(strerror_buffer, sizeof strerror_buffer, "undocumented error #%d", errnum);
  return strerror_buffer;
}

const char* strsignal(int signo) {
  const signal_arrays& a = arrays();
  if (signo < 0 || signo >= a.sys_nsig)
    return nullptr;
  if (a.sys_siglist[signo])
    return a.sys_siglist[signo];
  snprintf(strsignal_buffer, sizeof strsignal_buffer, "Signal %d", signo);
  return strsignal_buffer;
}

}  // namespace tern
