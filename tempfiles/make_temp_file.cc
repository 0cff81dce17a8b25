#include "tempfiles/make_temp_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "driver/context.h"
#include "support/diagnostics.h"
#include "support/signals.h"
#include "support/strings.h"

namespace tern {

namespace {

bool usable_dir(driver_context& ctx, const char* dir) {
  if (!dir)
    return false;
  auto check = ctx.temps.dir_access ? ctx.temps.dir_access : ::access;
  return check(dir, R_OK | W_OK | X_OK) == 0;
}

}  // namespace

const char* choose_tmpdir(driver_context& ctx) {
  if (ctx.temps.memoized_tmpdir)
    return ctx.temps.memoized_tmpdir;
  const char* candidates[] = {
      getenv("TMPDIR"), getenv("TMP"), getenv("TEMP"), ctx.host->default_tmpdir,
      "/var/tmp",       "/usr/tmp",    "/tmp"};
  const char* chosen = ".";
  for (const char* candidate : candidates)
    if (usable_dir(ctx, candidate)) {
      chosen = candidate;
      break;
    }
  ctx.temps.memoized_tmpdir = concat(ctx.strings, {chosen, "/"});
  return ctx.temps.memoized_tmpdir;
}

const char* make_temp_file(driver_context& ctx, const char* suffix) {
  const char* dir = choose_tmpdir(ctx);
  if (!suffix)
    suffix = "";
  char* name = concat(ctx.strings, {dir, "ccXXXXXX", suffix});
  int fd = mkstemps(ctx.temps.name_counter, name, static_cast<int>(strlen(suffix)));
  if (fd < 0)
    fatal(ctx.diag, "cannot create a temporary file in '%s': %s", dir, xstrerror(errno));
  if (close(fd) < 0) {
    int err = errno;
    unlink(name);
    fatal(ctx.diag, "cannot close temporary file '%s': %s", name, xstrerror(err));
  }
  return name;
}

}  // namespace tern
