/*
 * Creates empty temporary files and returns their names with the descriptor already closed. The
 * directory is chosen on the first call and memoized in the tempfile_state, so later changes to
 * TMPDIR have no effect.
 */
#include "tempfiles/make_temp_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/diagnostics.h"
#include "support/host.h"
#include "support/signals.h"
#include "support/strings.h"
#include "support/temp_directory.h"
#include "tempfiles/temp_queues.h"

namespace tern {

const char* choose_tmpdir(tempfile_state& temps, const host_values& h) {
  if (temps.memoized_tmpdir)
    return temps.memoized_tmpdir;
  const char* chosen = usable_temp_directory(h.default_tmpdir, temps.dir_access);
  temps.memoized_tmpdir = concat(temps.names, {chosen, "/"});
  return temps.memoized_tmpdir;
}

const char* make_temp_file(tempfile_state& temps, const host_values& h, diagnostics_state& diag,
                           const char* suffix) {
  const char* dir = choose_tmpdir(temps, h);
  if (!suffix)
    suffix = "";
  char* name = concat(temps.names, {dir, "ccXXXXXX", suffix});
  int fd = mkstemps(temps.name_counter, name, static_cast<int>(strlen(suffix)));
  // mkstemps empties name when its attempts run out, so the message gives dir instead.
  if (fd < 0)
    fatal(diag, "cannot create a temporary file in '%s': %s", dir, xstrerror(errno));
  if (close(fd) < 0) {
    // unlink may overwrite errno, so the error from close is saved first.
    int err = errno;
    unlink(name);
    fatal(diag, "cannot close temporary file '%s': %s", name, xstrerror(err));
  }
  return name;
}

}  // namespace tern
