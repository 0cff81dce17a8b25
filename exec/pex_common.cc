#include <cerrno>

#include "exec/pex.h"
#include "exec/pex_host.h"

namespace tern {

namespace {

// Waits for every child not yet waited for, in start order. A failed wait
// fails the whole, but the later children are still waited for.
bool wait_for_all(pex_obj* obj, int done) {
  if (obj->number_waited == obj->count)
    return true;
  obj->status.resize(obj->count);
  if (obj->flags & PEX_RECORD_TIMES)
    obj->time.resize(obj->count);
  obj->have_status = true;
  bool ok = true;
  for (int i = obj->number_waited; i < obj->count; i++) {
    const char* errmsg = nullptr;
    int err = 0;
    pex_time* time = (obj->flags & PEX_RECORD_TIMES) ? &obj->time[i] : nullptr;
    if (obj->funcs->wait(obj, obj->children[i], &obj->status[i], time, done, &errmsg, &err) < 0)
      ok = false;
  }
  obj->number_waited = obj->count;
  return ok;
}

template <typename T> void copy_padded(const std::vector<T>& from, int count, int n, T* vector) {
  for (int i = 0; i < n; i++)
    vector[i] = i < count ? from[i] : T{};
}

}  // namespace

pex_obj* pex_init(int flags) {
  auto* obj = new pex_obj;
  obj->flags = flags;
  obj->funcs = &host_pex_funcs();
  return obj;
}

const char* pex_run(pex_obj* obj, int flags, const char* executable, char* const* argv, int* err) {
  *err = 0;
  int in = obj->next_input;
  if (in < 0)
    return "pipeline already complete";
  int out;
  if (flags & PEX_LAST) {
    out = 1;
    obj->next_input = -1;
  } else {
    // Pipes are the only way commands are joined.
    int fds[2];
    if (obj->funcs->pipe(obj, fds, 0) < 0) {
      *err = errno;
      return "pipe";
    }
    out = fds[1];
    obj->next_input = fds[0];
  }
  const char* errmsg = nullptr;
  // The start operation takes over in and out whether or not it succeeds.
  long child = obj->funcs->exec_child(obj, flags, executable, argv, in, out, 2, obj->next_input,
                                      &errmsg, err);
  if (child < 0)
    return errmsg;
  obj->children.push_back(child);
  obj->count++;
  return nullptr;
}

int pex_get_status(pex_obj* obj, int n, int* vector) {
  if (!wait_for_all(obj, 0))
    return 0;
  copy_padded(obj->status, obj->count, n, vector);
  return 1;
}

int pex_get_times(pex_obj* obj, int n, pex_time* vector) {
  if (!wait_for_all(obj, 0))
    return 0;
  if (!(obj->flags & PEX_RECORD_TIMES))
    return 0;
  copy_padded(obj->time, obj->count, n, vector);
  return 1;
}

void pex_free(pex_obj* obj) {
  if (!obj)
    return;
  // Closed first, so that children still writing into it end instead of
  // blocking while they are waited for.
  if (obj->next_input > 0)
    obj->funcs->close(obj, obj->next_input);
  if (!obj->have_status)
    obj->flags &= ~PEX_RECORD_TIMES;
  wait_for_all(obj, 1);
  const pex_funcs* funcs = obj->funcs;
  if (funcs->cleanup)
    funcs->cleanup(obj);
  delete obj;
}

}  // namespace tern
