#include "spec/temp_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "driver/context.h"
#include "paths/lrealpath.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/safe_ctype.h"
#include "tempfiles/make_temp_file.h"
#include "tempfiles/temp_queues.h"

namespace tern {

namespace {

// The terminating null is not a suffix character, so scans with this test stop at the end of the
// spec.
bool is_suffix_char(char c) { return c == '.' || is_alnum(c); }

// The suffix and a following "%O", as the pipe forms skip them.
const char* skip_suffix(const char* p) {
  while (is_suffix_char(*p))
    p++;
  if (p[0] == '%' && p[1] == 'O')
    p += 2;
  return p;
}

// The mode is read only after stat succeeds. A missing device, a directory or one without write
// access makes the caller create a real file.
bool null_device_usable(const char* device) {
  struct stat st;
  return stat(device, &st) == 0 && !S_ISDIR(st.st_mode) && access(device, W_OK) == 0;
}

// The delete flag belongs to the whole argument: with several escapes in one argument, the last
// one decides it.
void add_going(driver_context& ctx, const char* text, size_t length, int delete_this_arg) {
  ctx.text_obstack.grow(text, length);
  ctx.eval.arg_going = 1;
  ctx.eval.delete_this_arg = delete_this_arg;
}

// Catches two spellings of one file, such as "foo.c" and "./foo.c". Both resolved strings are
// owned here and freed.
bool same_canonical_path(const char* a, const char* b, const host_values& host) {
  char* ra = lrealpath(a, host);
  char* rb = lrealpath(b, host);
  bool same = strcmp(ra, rb) == 0;
  free(ra);
  free(rb);
  return same;
}

// The -save-temps name of the current input with suffix, or none when that
// name would be the input file itself.
std::optional<std::string> save_temps_name(driver_context& ctx, const std::string& suffix) {
  const compiler_state& comp = ctx.comp;
  std::string name = save_temps_directory(ctx.opts);
  if (comp.input_basename)
    name.append(comp.input_basename, static_cast<size_t>(comp.basename_length));
  name += suffix;
  const char* input = comp.input_filename;
  if (input && (name == input || same_canonical_path(name.c_str(), input, *ctx.host)))
    return std::nullopt;
  return name;
}

temp_name* find_temp_name(const spec_eval_state& ev, const std::string& suffix, int unique) {
  for (temp_name* t = ev.temp_names; t; t = t->next)
    if (static_cast<size_t>(t->length) == suffix.size() && t->unique == unique &&
        memcmp(t->suffix, suffix.data(), suffix.size()) == 0)
      return t;
  return nullptr;
}

}  // namespace

const char* do_temp_name_escape(driver_context& ctx, const char* spec, char c, const char* p) {
  spec_eval_state& ev = ctx.eval;
  const option_state& opts = ctx.opts;

  if (c == '|' && opts.use_pipes) {
    add_going(ctx, "-", 1, 0);
    return skip_suffix(p);
  }
  if (c == 'm' && opts.use_pipes)
    return skip_suffix(p);
  const char* null_device = ctx.host->null_device;
  if (c == 'j' && !opts.save_temps_flag && null_device && null_device_usable(null_device)) {
    add_going(ctx, null_device, strlen(null_device), 0);
    return skip_suffix(p);
  }

  const char* start = p;
  while (is_suffix_char(*p))
    p++;
  std::string suffix(start, p);
  if (p[0] == '%' && p[1] == 'O') {
    p += 2;
    if (is_suffix_char(*p))
      fatal(ctx.diag, "spec '%s' has invalid '%%0%c'", spec, *p);
    suffix += object_suffix;
  }

  if (opts.save_temps_flag) {
    // Without a name, because it would overwrite the input, control falls through to a temporary
    // file.
    if (std::optional<std::string> name = save_temps_name(ctx, suffix)) {
      add_going(ctx, name->data(), name->size(), 0);
      return p;
    }
  }

  // 'g', 'm' and '|' share one kind; 'u', 'U' and 'j' share the other.
  int unique = c == 'u' || c == 'U' || c == 'j';
  temp_name* t = find_temp_name(ev, suffix, unique);
  // 'u' and 'j' make a new file even when an entry exists, while 'U' reuses the latest: "%u.o %u.o
  // %U.o" gives names a, b, b.
  if (!t || c == 'u' || c == 'j') {
    const char* filename = make_temp_file(ctx.temps, *ctx.host, ctx.diag, suffix.c_str());
    // Queued at once: the argument that names it may carry more text, lose its
    // delete flag, or never be finished when a fatal error comes first.
    record_temp_file(ctx.temps, filename, 1, 0);
    if (!t) {
      t = &ev.temp_name_records.emplace_back();
      t->suffix = ctx.save(suffix.data(), suffix.size());
      t->length = static_cast<int>(suffix.size());
      t->unique = unique;
      t->next = ev.temp_names;
      ev.temp_names = t;
    }
    // An existing entry is overwritten with the newest name; the older file is still deleted
    // through the queue.
    t->filename = filename;
    t->filename_length = static_cast<int>(strlen(filename));
  }

  add_going(ctx, t->filename, static_cast<size_t>(t->filename_length), 1);
  return p;
}

std::string save_temps_directory(const option_state& opts) {
  if (!opts.save_temps_beside_output || !opts.last_output)
    return "";
  std::string output = opts.last_output;
  size_t slash = output.rfind('/');
  return slash == std::string::npos ? "" : output.substr(0, slash + 1);
}

}  // namespace tern
