/*
 * Builds the class table that the inline character tests index; bytes not set here stay zero, in
 * no class.
 */
#include "support/safe_ctype.h"

namespace tern {

namespace {
constexpr std::array<unsigned char, 256> make_table() {
  std::array<unsigned char, 256> table{};
  for (char c : {' ', '\t', '\n', '\v', '\f', '\r'})
    table[static_cast<unsigned char>(c)] = CTYPE_SPACE;
  // Each step sets both cases: 'C' also sets 'c'.
  for (int c = 'A'; c <= 'Z'; c++)
    table[c] = table[c - 'A' + 'a'] = CTYPE_ALPHA;
  for (int c = '0'; c <= '9'; c++)
    table[c] = CTYPE_DIGIT;
  table['_'] = CTYPE_UNDERSCORE;
  return table;
}
}  // namespace

const std::array<unsigned char, 256> ctype_table = make_table();

}  // namespace tern
