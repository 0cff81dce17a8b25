// Character classes that are the same on every host and in every locale.
// Bytes from 128 to 255 belong to no class.
#pragma once
#include <array>

namespace tern {

enum ctype_class : unsigned char {
  CTYPE_SPACE = 1,  // blank, tab, newline, vertical tab, form feed, carriage return
  CTYPE_ALPHA = 2,  // A-Z a-z
  CTYPE_DIGIT = 4,  // 0-9
  CTYPE_UNDERSCORE = 8,
};

extern const std::array<unsigned char, 256> ctype_table;

inline bool is_space(char c) { return ctype_table[static_cast<unsigned char>(c)] & CTYPE_SPACE; }
inline bool is_alpha(char c) { return ctype_table[static_cast<unsigned char>(c)] & CTYPE_ALPHA; }
inline bool is_digit(char c) { return ctype_table[static_cast<unsigned char>(c)] & CTYPE_DIGIT; }
inline bool is_alnum(char c) {
  return ctype_table[static_cast<unsigned char>(c)] & (CTYPE_ALPHA | CTYPE_DIGIT);
}
/// Letters, digits and "_".
inline bool is_idnum(char c) {
  return ctype_table[static_cast<unsigned char>(c)] &
         (CTYPE_ALPHA | CTYPE_DIGIT | CTYPE_UNDERSCORE);
}
inline bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
inline char to_lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace tern
