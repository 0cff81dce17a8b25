// The pipeline runner: starts a sequence of programs joined by pipes, waits
// for all of them, and hands back their status words and processor times.
#pragma once
#include <signal.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tern {

struct pex_funcs;

/// Creation flags.
enum { PEX_RECORD_TIMES = 1, PEX_USE_PIPES = 2 };
/// Run flags.
enum { PEX_LAST = 1, PEX_SEARCH = 2 };

struct pex_time {
  uint32_t user_seconds;
  uint32_t user_microseconds;
  uint32_t system_seconds;
  uint32_t system_microseconds;
};

struct pex_obj {
  int flags = 0;
  int next_input = 0;
  int count = 0;
  std::vector<long> children;
  std::vector<int> status;  // empty until the first wait
  std::vector<pex_time> time;
  bool have_status = false;
  int number_waited = 0;
  const pex_funcs* funcs = nullptr;
  // The signal mask a child starts with, when it is not the driver's own at that moment (the
  // driver holds its stop signals back while it starts and records a child).
  const sigset_t* child_sigmask = nullptr;
  // Whether the child started last leads a process group of its own (set by the host's
  // start); the components it starts in turn then belong to that group.
  bool last_child_leads_group = false;
};

/// A new pipeline with the host's operations, or null.
pex_obj* pex_init(int flags);
/// Starts one command; null on success, else a short message (and *err the
/// host error number or 0).
const char* pex_run(pex_obj* obj, int flags, const char* executable, char* const* argv, int* err);
/// Waits for every child and copies n status words; 0 if a wait failed.
int pex_get_status(pex_obj* obj, int n, int* vector);
/// As pex_get_status for the times; 0 also when the pipeline keeps none.
int pex_get_times(pex_obj* obj, int n, pex_time* vector);
/// Closes a left-over pipe end, waits for children never waited for, releases obj.
void pex_free(pex_obj* obj);

struct pex_deleter {
  void operator()(pex_obj* obj) const { pex_free(obj); }
};
/// A pipeline released (its children waited for) when it goes out of scope.
using pex_ptr = std::unique_ptr<pex_obj, pex_deleter>;

}  // namespace tern
