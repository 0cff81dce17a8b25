#include "support/strverscmp.h"

#include "support/safe_ctype.h"

namespace tern {

namespace {

// Rows of the state machine; the class of the current character of s1 is
// added to the row to give the state.
constexpr int S_N = 0;   // normal text
constexpr int S_I = 4;   // integer part of a digit run
constexpr int S_F = 8;   // fractional part (a run that began with a zero)
constexpr int S_Z = 12;  // leading zeros

// Results besides -1 and +1.
constexpr int CMP = 2;  // the differing characters decide
constexpr int LEN = 3;  // the longer digit run decides

// clang-format off
constexpr int next_state[16] = {
    // class of c1:  other digit zero  (none)
    /* S_N */ S_N, S_I, S_Z, S_N,
    /* S_I */ S_N, S_I, S_I, S_I,
    /* S_F */ S_N, S_F, S_F, S_F,
    /* S_Z */ S_N, S_F, S_Z, S_Z,
};

// Indexed by state * 4 + class of c2.
constexpr int result_type[60] = {
    /* S_N */ CMP, CMP, CMP, CMP, CMP, LEN, CMP, CMP, CMP, CMP, CMP, CMP, CMP, CMP, CMP, CMP,
    /* S_I */ CMP, -1,  -1,  CMP, +1,  LEN, LEN, CMP, +1,  LEN, LEN, CMP, CMP, CMP, CMP, CMP,
    /* S_F */ CMP, CMP, CMP, CMP, CMP, LEN, CMP, CMP, CMP, CMP, CMP, CMP, CMP, CMP, CMP, CMP,
    /* S_Z */ CMP, +1,  +1,  CMP, -1,  CMP, CMP, CMP, -1,  CMP, CMP, CMP,
};
// clang-format on

// 2 for "0", 1 for the other digits, 0 for anything else (the end included).
int char_class(unsigned char c) { return (c == '0') + (is_digit(static_cast<char>(c)) ? 1 : 0); }

}  // namespace

int strverscmp(const char* s1, const char* s2) {
  const unsigned char* p1 = reinterpret_cast<const unsigned char*>(s1);
  const unsigned char* p2 = reinterpret_cast<const unsigned char*>(s2);
  if (p1 == p2)
    return 0;

  unsigned char c1 = *p1++;
  unsigned char c2 = *p2++;
  int state = S_N + char_class(c1);
  int diff;
  while ((diff = c1 - c2) == 0 && c1 != '\0') {
    state = next_state[state];
    c1 = *p1++;
    c2 = *p2++;
    state += char_class(c1);
  }

  int result = result_type[state * 4 + char_class(c2)];
  switch (result) {
  case CMP:
    return diff;
  case LEN:
    // Both c1 and c2 are digits here, so p1 and p2 point inside their texts.
    while (is_digit(static_cast<char>(*p1++)))
      if (!is_digit(static_cast<char>(*p2++)))
        return 1;
    return is_digit(static_cast<char>(*p2)) ? -1 : diff;
  default:
    return result;
  }
}

}  // namespace tern
