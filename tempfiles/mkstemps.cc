#include "tempfiles/mkstemps.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>

namespace tern {

namespace {

constexpr int max_attempts = 32767;
constexpr uint64_t attempt_step = 7777;

uint64_t widened(long value) {
  return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value)));
}

}  // namespace

int mkstemps(uint64_t& counter, char* tmpl, int suffix_len) {
  size_t length = strlen(tmpl);
  if (suffix_len < 0 || length < 6 + static_cast<size_t>(suffix_len))
    return -1;
  char* letters = tmpl + length - 6 - suffix_len;
  if (strncmp(letters, "XXXXXX", 6) != 0)
    return -1;

  // Time and process id make names of different runs differ; the counter
  // makes those of one run differ even within one microsecond.
  struct timeval now;
  gettimeofday(&now, nullptr);
  counter += (widened(now.tv_usec) << 16) ^ widened(now.tv_sec) ^ widened(getpid());

  for (int attempt = 0; attempt < max_attempts; attempt++) {
    uint64_t v = counter;
    for (int i = 0; i < 6; i++) {
      letters[i] = temp_name_letters[v % 62];
      v /= 62;
    }
    int fd = open(tmpl, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
      return fd;
    counter += attempt_step;
  }
  tmpl[0] = '\0';
  return -1;
}

}  // namespace tern
