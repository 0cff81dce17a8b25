/*
 * Splits response-file text into words in one forward scan, and quotes single words so that the
 * scan restores them.
 */
#include "support/response_words.h"

namespace tern {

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
    // The quotes that open and close a group add no text, so a'b c'd is the one word ab cd, and ''
    // still pushes an empty word.
    char quote = 0;
    for (; i < n; i++) {
      char c = text[i];
      if (c == '\\') {
        // A final backslash is dropped; the word so far is still pushed.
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
    words.push_back(std::move(word));
  }
}

void append_response_word(std::string& text, std::string_view word) {
  text += '\'';
  for (char c : word) {
    // Unescaped, an apostrophe would close the quotes early.
    if (c == '\'' || c == '\\')
      text += '\\';
    text += c;
  }
  text += "'\n";
}

}  // namespace tern
