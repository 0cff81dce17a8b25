/*
 * Loads a response file and converts between its text and a list of words. read_response_file
 * fills a string under a size bound, split_response_file cuts such text into words in one pass,
 * and append_response_word writes a word in a form the splitter reads back unchanged.
 */
#include "support/response_words.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tern {

std::string read_response_file(int fd, std::string& text) {
  struct stat st;
  if (fstat(fd, &st) != 0)
    return strerror(errno);
  if (!S_ISREG(st.st_mode))
    return "response file is not a regular file";
  const std::string too_large =
      "response file is larger than " + std::to_string(max_response_file_bytes >> 20) + " MiB";
  if (static_cast<unsigned long long>(st.st_size) > max_response_file_bytes)
    return too_large;
  // Failures before this point leave text as it was; later ones leave it empty or partly filled.
  text.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0)
      return "";
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return strerror(errno);
    }
    // Files whose size the host does not know beforehand (/proc) are bounded as they are read.
    if (text.size() + static_cast<size_t>(n) > max_response_file_bytes)
      return too_large;
    text.append(buffer, static_cast<size_t>(n));
  }
}

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::vector<std::string> split_response_file(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  const size_t n = text.size();
  for (;;) {
    while (i < n && is_blank(text[i]))
      i++;
    if (i == n)
      return words;
    std::string word;
    char quote = 0;
    for (; i < n; i++) {
      char c = text[i];
      if (c == '\\') {
        if (++i == n)
          break;
        word += text[i];
      } else if (quote) {
        if (c == quote)
          quote = 0;
        else
          word += c;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (is_blank(c)) {
        break;
      } else {
        word += c;
      }
    }
    // Pushed even when empty, so '' gives an empty word; i rests on a blank or at the end, where
    // the outer loop resumes.
    words.push_back(std::move(word));
  }
}

void append_response_word(std::string& text, std::string_view word) {
  text += '\'';
  for (char c : word) {
    // it's is written as 'it\'s', which works because the splitter honours backslashes inside
    // quotes.
    if (c == '\'' || c == '\\')
      text += '\\';
    text += c;
  }
  text += "'\n";
}

}  // namespace tern
