// The specs-file reader: definitions, compiler entries and the directives of
// user specs files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver/compilers.h"
#include "driver/context.h"
#include "paths/prefixes.h"
#include "spec/specs.h"
#include "support/diagnostics.h"
#include "support/safe_ctype.h"

namespace tern {

namespace {

struct file_descriptor {
  int fd;
  ~file_descriptor() {
    if (fd >= 0)
      close(fd);
  }
};

// The bytes of the file up to its first NUL; ends the driver when the file
// cannot be opened, measured or read.
std::string load_file(driver_context& ctx, const char* filename) {
  file_descriptor file{open(filename, O_RDONLY)};
  if (file.fd < 0)
    pfatal_with_name(ctx.diag, filename);
  struct stat st;
  if (fstat(file.fd, &st) < 0)
    pfatal_with_name(ctx.diag, filename);
  std::string data(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < data.size()) {
    ssize_t n = read(file.fd, data.data() + got, data.size() - got);
    if (n < 0)
      pfatal_with_name(ctx.diag, filename);
    if (n == 0)
      break;
    got += static_cast<size_t>(n);
  }
  data.resize(got);
  data.resize(strlen(data.c_str()));
  return data;
}

// CR LF and LF CR become LF, and so does a lone CR. A text without CR (the usual case) is
// returned as it is.
std::string normalize_line_ends(std::string raw) {
  if (raw.find('\r') == std::string::npos)
    return raw;
  std::string text;
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); i++) {
    char c = raw[i];
    if (c == '\r') {
      if ((i > 0 && raw[i - 1] == '\n') || raw[i + 1] == '\n')
        continue;
      c = '\n';
    }
    text += c;
  }
  return text;
}

// Keeps the name of a file in the list of files being read for as long as it is being read.
// Names are made canonical only when a file is read inside another (an include loop can only
// arise then), so that reading the installation's specs file resolves no links.
class open_file_entry {
public:
  open_file_entry(driver_context& ctx, const char* filename)
      : files_(ctx.spec_table.open_specs_files) {
    if (files_.empty()) {
      files_.emplace_back(filename);
      return;
    }
    // The outermost file was kept as it was named; the others are canonical already.
    files_.front() = canonical_name(files_.front().c_str());
    std::string canonical = canonical_name(filename);
    if (std::find(files_.begin(), files_.end(), canonical) != files_.end())
      fatal(ctx.diag, "specs file %s includes itself", filename);
    files_.push_back(std::move(canonical));
  }
  ~open_file_entry() { files_.pop_back(); }
  open_file_entry(const open_file_entry&) = delete;
  open_file_entry& operator=(const open_file_entry&) = delete;

private:
  static std::string canonical_name(const char* filename) {
    char* resolved = realpath(filename, nullptr);
    std::string canonical = resolved ? resolved : filename;
    free(resolved);
    return canonical;
  }

  std::vector<std::string>& files_;
};

const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t')
    p++;
  return p;
}

// true if the line at p starts with word and a blank or tab.
bool starts_with_word(const char* p, const char* word) {
  size_t len = strlen(word);
  return strncmp(p, word, len) == 0 && (p[len] == ' ' || p[len] == '\t');
}

// One pass over the normalised text of one file.
class specs_reader {
public:
  specs_reader(driver_context& ctx, const char* filename, const std::string& text, int main_p)
      : ctx_(ctx), filename_(filename), buffer_(text.c_str()), main_p_(main_p) {}

  void run() {
    const char* p = buffer_;
    while (true) {
      p = skip_whitespace(p);
      if (*p == '\0')
        break;
      if (*p == '%' && !main_p_)
        p = directive(p);
      else
        p = definition(p);
    }
  }

private:
  long offset(const char* p) const { return static_cast<long>(p - buffer_); }

  // The directive line at p; returns where scanning resumes.
  const char* directive(const char* p) {
    const char* line_end = p;
    while (*line_end && *line_end != '\n')
      line_end++;

    if (starts_with_word(p, "%include"))
      include(p + strlen("%include"), line_end, false);
    else if (starts_with_word(p, "%include_noerr"))
      include(p + strlen("%include_noerr"), line_end, true);
    else if (starts_with_word(p, "%rename"))
      rename(p + strlen("%rename"), line_end);
    else
      fatal(ctx_.diag, "specs unknown %% command after %ld characters", offset(p));

    return *line_end ? line_end + 1 : line_end;
  }

  void include(const char* p, const char* line_end, bool noerr) {
    p = skip_blanks(p);
    if (*p != '<' || line_end[-1] != '>')
      fatal(ctx_.diag, "specs %%include syntax malformed after %ld characters", offset(p) + 2);
    std::string name(p + 1, line_end - 1);

    const char* found = find_a_file(ctx_.paths, *ctx_.host, ctx_.paths.startfile_prefixes,
                                    name.c_str(), ACCESS_READ, nullptr);
    if (found)
      read_specs(ctx_, found, 0);
    else if (!noerr)
      read_specs(ctx_, name.c_str(), 0);
    else if (ctx_.opts.verbose_flag)
      notice("could not find specs file %s\n", name.c_str());
  }

  void rename(const char* p, const char* line_end) {
    p = skip_blanks(p);
    const char* old_name = p;
    if (!is_alpha(*p))
      rename_malformed(p);
    while (*p && !is_space(*p))
      p++;
    if (*p != ' ' && *p != '\t')
      rename_malformed(p);
    std::string old_spec(old_name, p);

    p = skip_blanks(p);
    const char* new_name = p;
    if (!is_alpha(*p))
      rename_malformed(p);
    while (*p && !is_space(*p))
      p++;
    if (p != line_end)
      rename_malformed(p);
    std::string new_spec(new_name, p);

    rename_spec(old_spec, new_spec);
  }

  [[noreturn]] void rename_malformed(const char* p) {
    fatal(ctx_.diag, "specs %%rename syntax malformed after %ld characters", offset(p));
  }

  void rename_spec(const std::string& old_name, const std::string& new_name) {
    spec_list* old = lookup_spec(ctx_, old_name.data(), static_cast<int>(old_name.size()));
    if (!old)
      fatal(ctx_.diag, "specs %s spec was not found to be renamed", old_name.c_str());
    if (old_name == new_name)
      return;
    if (lookup_spec(ctx_, new_name.data(), static_cast<int>(new_name.size())))
      fatal(ctx_.diag, "%s: attempt to rename spec '%s' to already defined spec '%s'", filename_,
            old_name.c_str(), new_name.c_str());
    if (ctx_.opts.verbose_flag)
      notice("rename spec %s to %s\n", old_name.c_str(), new_name.c_str());

    set_spec(ctx_, new_name.c_str(), spec_value(old));
    *old->ptr_spec = "";
    old->alloc_p = 0;
  }

  // The definition at p; returns where scanning resumes.
  const char* definition(const char* p) {
    const char* colon = p;
    while (*colon && *colon != ':' && *colon != '\n')
      colon++;
    if (*colon != ':')
      fatal(ctx_.diag, "specs file malformed after %ld characters", offset(colon));
    const char* name_end = colon;
    while (name_end > p && (name_end[-1] == ' ' || name_end[-1] == '\t'))
      name_end--;
    std::string name(p, name_end);

    const char* body = skip_whitespace(colon + 1);
    if (body[0] == '\0' || body[1] == '\0')
      fatal(ctx_.diag, "specs file malformed after %ld characters", offset(body));
    // The body ends at the first blank line (or the end of the text).
    const char* end = body;
    for (;;) {
      const char* newline = strchr(end, '\n');
      if (!newline) {
        end += strlen(end);
        break;
      }
      end = newline;
      if (end[1] == '\n' || end[1] == '\0')
        break;
      end++;
    }
    std::string spec = clean_body(body, end);

    if (name[0] == '*') {
      if (name == "*link_command")
        ctx_.spec_table.link_command_spec = ctx_.save(spec.c_str());
      else
        set_spec(ctx_, name.c_str() + 1, spec.c_str());
    } else {
      const char* saved = ctx_.save(spec.c_str());
      add_compiler(ctx_, ctx_.save(name.c_str()), saved);
      if (name.empty())
        ctx_.spec_table.link_command_spec = saved;
    }
    return end;
  }

  // Joins continued lines and drops comments; the text between them is copied in one piece.
  static std::string clean_body(const char* in, const char* end) {
    auto next = [end](const char* from, char c) {
      const void* at = memchr(from, c, static_cast<size_t>(end - from));
      return at ? static_cast<const char*>(at) : end;
    };
    std::string out;
    out.reserve(static_cast<size_t>(end - in));
    const char* backslash = next(in, '\\');
    const char* hash = next(in, '#');
    while (in < end) {
      if (backslash < in)
        backslash = next(in, '\\');
      if (hash < in)
        hash = next(in, '#');
      const char* plain = std::min(backslash, hash);
      out.append(in, plain);
      in = plain;
      if (in == end)
        break;
      if (in[0] == '\\' && in + 1 < end && in[1] == '\n') {
        in += 2;
      } else if (in[0] == '#') {
        in = next(in, '\n');
      } else {
        out += *in++;
      }
    }
    return out;
  }

  driver_context& ctx_;
  const char* filename_;
  const char* buffer_;
  int main_p_;
};

}  // namespace

const char* skip_whitespace(const char* p) {
  while (true) {
    // A fully blank line separates specs.
    if (p[0] == '\n' && p[1] == '\n' && p[2] == '\n')
      return p + 1;
    if (*p == '\n' || *p == ' ' || *p == '\t') {
      p++;
    } else if (*p == '#') {
      while (*p && *p != '\n')
        p++;
      if (*p)
        p++;
    } else {
      return p;
    }
  }
}

void read_specs(driver_context& ctx, const char* filename, int main_p) {
  if (ctx.opts.verbose_flag)
    notice("Reading specs from %s\n", filename);
  std::string text = normalize_line_ends(load_file(ctx, filename));
  open_file_entry entry(ctx, filename);
  specs_reader(ctx, filename, text, main_p).run();
}

}  // namespace tern
