#include "options/response_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "options/option_context.h"
#include "options/options.h"
#include "support/diagnostics.h"
#include "support/signals.h"

namespace tern {

namespace {

// The files being expanded, outermost first, by identity: a file met again inside itself
// would expand without end.
using file_chain = std::vector<std::pair<dev_t, ino_t>>;

class open_file {
public:
  explicit open_file(int fd) : fd_(fd) {}
  ~open_file() {
    if (fd_ >= 0)
      close(fd_);
  }
  open_file(const open_file&) = delete;
  open_file& operator=(const open_file&) = delete;
  int fd() const { return fd_; }

private:
  int fd_;
};

void expand_argument(option_context& ctx, const char* arg, file_chain& chain,
                     std::vector<char*>& out);

// Appends the words of the response file `arg` (opened as fd) to out; fatal when it cannot
// be read or is not one.
void expand_file(option_context& ctx, const char* arg, int fd, file_chain& chain,
                 std::vector<char*>& out) {
  std::string text;
  std::string why = read_response_file(fd, text);
  if (!why.empty())
    fatal(ctx.diag, "%s: %s", arg, why.c_str());
  for (const std::string& word : split_response_file(text))
    expand_argument(ctx, ctx.save(word.data(), word.size()), chain, out);
}

void expand_argument(option_context& ctx, const char* arg, file_chain& chain,
                     std::vector<char*>& out) {
  if (arg[0] != '@') {
    out.push_back(const_cast<char*>(arg));
    return;
  }
  // O_NONBLOCK: a FIFO is refused after the open instead of waiting there for a writer.
  open_file file(open(arg + 1, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st;
  // Not a response file: kept as the argument it is (an input or an option's value).
  if (file.fd() < 0 || fstat(file.fd(), &st) != 0 || S_ISDIR(st.st_mode)) {
    out.push_back(const_cast<char*>(arg));
    return;
  }
  std::pair<dev_t, ino_t> identity{st.st_dev, st.st_ino};
  for (const auto& outer : chain)
    if (outer == identity)
      fatal(ctx.diag, "%s: response file includes itself", arg);
  chain.push_back(identity);
  expand_file(ctx, arg, file.fd(), chain, out);
  chain.pop_back();
}

}  // namespace

void expand_response_files(option_context& ctx, int* argc, char*** argv) {
  int count = *argc;
  char** args = *argv;
  int first = 1;
  while (first < count && args[first][0] != '@')
    first++;
  if (first == count)
    return;

  std::vector<char*>& out = ctx.opts.expanded_argv;
  out.assign(args, args + first);
  file_chain chain;
  for (int i = first; i < count; i++)
    expand_argument(ctx, args[i], chain, out);
  *argc = static_cast<int>(out.size());
  out.push_back(nullptr);
  *argv = out.data();
}

}  // namespace tern
