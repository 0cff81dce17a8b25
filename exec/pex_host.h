// Host operations of the pipeline runner: start a child with chosen standard
// descriptors, make a pipe, wait for a child, close a descriptor.
#pragma once

namespace tern {

struct pex_obj;
struct pex_time;

struct pex_funcs {
  /// Starts a child; its process handle, or -1 with *errmsg and *err set.
  long (*exec_child)(pex_obj* obj, int flags, const char* executable, char* const* argv, int in,
                     int out, int errdes, int extra, const char** errmsg, int* err);
  /// Closes a descriptor; 0 or -1.
  int (*close)(pex_obj* obj, int fd);
  /// Waits for a child; its status word (and times when time is not null). 0 or -1.
  int (*wait)(pex_obj* obj, long handle, int* status, pex_time* time, int done, const char** errmsg,
              int* err);
  /// Makes a pipe, fds[0] the read end; 0, or -1 with errno set.
  int (*pipe)(pex_obj* obj, int* fds, int binary);
  /// Releases host state of a pipeline, or null.
  void (*cleanup)(pex_obj* obj);
};

/// The operations of this host.
const pex_funcs& host_pex_funcs();

}  // namespace tern
