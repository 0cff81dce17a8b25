/* Word splitting and number parsing for the command interpreter. */
#include "parse.h"

#include "platform.h"

/* The terminator does not count as blank, so the loops that skip blanks stop at the end of the
   line. */
static uint8_t is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/* Accepts hex digits whatever the base; parse_int32 rejects those too large for its own. */
static int8_t hex_value(char c) {
  if (c >= '0' && c <= '9')
    return (int8_t)(c - '0');
  if (c >= 'a' && c <= 'f')
    return (int8_t)(c - 'a' + 10);
  if (c >= 'A' && c <= 'F')
    return (int8_t)(c - 'A' + 10);
  return -1;
}

/* Splits in place: the words point into LINE, which must stay alive and unchanged while they are
   used. Returns the word count, 0 for a blank line, or a negated parse status; after an error the
   line may already be partly rewritten. */
int8_t parse_split(char* line, char** words, uint8_t max) {
  uint8_t count = 0;
  char* in = line;
  for (;;) {
    while (is_blank(*in))
      in++;
    if (*in == '\0')
      break;
    /* Tested after skipping blanks, so trailing blanks behind the last allowed word are no error. */
    if (count == max)
      return -(int8_t)PARSE_TOO_MANY;
    /* A quote is special only at the start of a word; inside a plain word it is an ordinary
       character. An empty pair gives an empty word. */
    if (*in == '"') {
      /* Quoted: unescape in place; the output never runs ahead of the input. */
      char* out = ++in;
      words[count++] = out;
      for (;;) {
        char c = *in++;
        if (c == '\0')
          return -(int8_t)PARSE_UNCLOSED;
        if (c == '"')
          break;
        if (c == '\\') {
          char e = *in++;
          switch (e) {
          case 'n':
            c = '\n';
            break;
          case 't':
            c = '\t';
            break;
          case 'x': {
            int8_t hi = hex_value(in[0]);
            /* The second digit is read only if the first is valid, so the scan cannot pass the
               terminator. \x41 gives 4 and 1, hence 0x41. */
            int8_t lo = hi < 0 ? -1 : hex_value(in[1]);
            if (lo < 0)
              return -(int8_t)PARSE_SYNTAX;
            c = (char)((hi << 4) | lo);
            in += 2;
            break;
          }
          /* The input pointer is already past the terminator here, so the scan must end at once. */
          case '\0':
            return -(int8_t)PARSE_UNCLOSED;
          default:
            c = e; /* \" \\ and anything else stand for themselves */
            break;
          }
        }
        *out++ = c;
      }
      *out = '\0';
      /* A closing quote must end the word. */
      if (*in != '\0' && !is_blank(*in))
        return -(int8_t)PARSE_SYNTAX;
      /* Steps over the blank, but stays on a terminator so that the outer loop sees the end. */
      if (*in != '\0')
        in++;
    } else {
      words[count++] = in;
      while (*in != '\0' && !is_blank(*in))
        in++;
      if (*in != '\0')
        *in++ = '\0';
    }
  }
  return (int8_t)count;
}

/* Takes a sign, then decimal, 0x or 0b digits, with underscores allowed after the first digit:
   "1_000" is 1000. *OUT is written only on success. */
parse_status_t parse_int32(const char* s, int32_t* out) {
  uint8_t negative = 0;
  if (*s == '+' || *s == '-')
    negative = *s++ == '-';
  uint8_t base = 10;
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s += 2;
  } else if (s[0] == '0' && (s[1] == 'b' || s[1] == 'B')) {
    base = 2;
    s += 2;
  }
  /* The magnitude may reach 2^31 for the most negative value. */
  const uint32_t limit = negative ? 0x80000000UL : 0x7FFFFFFFUL;
  uint32_t value = 0;
  uint8_t digits = 0;
  for (; *s; s++) {
    if (*s == '_' && digits)
      continue;
    int8_t d = hex_value(*s);
    if (d < 0 || d >= (int8_t)base)
      return PARSE_SYNTAX;
    /* Tests before multiplying, so the value cannot wrap. For 2147483648 the last step has value
       214748364 and digit 8: the positive limit allows 214748363 and refuses it, the negative one
       allows 214748364. */
    if (value > (limit - (uint32_t)d) / base)
      return PARSE_RANGE;
    value = value * base + (uint32_t)d;
    digits++;
  }
  /* Also reached by a lone sign or a bare "0x". */
  if (!digits)
    return PARSE_EMPTY;
  *out = negative ? (int32_t)(0 - value) : (int32_t)value;
  return PARSE_OK;
}

parse_status_t parse_uint_range(const char* s, uint32_t min, uint32_t max, uint32_t* out) {
  int32_t v;
  parse_status_t st = parse_int32(s, &v);
  if (st != PARSE_OK)
    return st;
  /* The sign is tested first because the cast would turn -1 into 4294967295. Going through int32_t
     also means that nothing above 2147483647 is accepted, whatever MAX is. */
  if (v < 0 || (uint32_t)v < min || (uint32_t)v > max)
    return PARSE_RANGE;
  *out = (uint32_t)v;
  return PARSE_OK;
}

/* Powers of ten that are exact in float. */
static const float exact_tens[] PROGMEM = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                           1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

static float read_float_P(const float* p) {
  float f;
  memcpy_P(&f, p, sizeof f);
  return f;
}

/* Negative exponents divide because 0.1 and its powers are not exact in float, while the table's
   entries are. An exponent of 23 takes steps of 10, 10 and 3. */
static float scale_by_ten(float value, int16_t exp10) {
  /* Multiply or divide by exact powers of ten, at most 10 at a time. */
  while (exp10 > 0) {
    int16_t step = exp10 > 10 ? 10 : exp10;
    value *= read_float_P(&exact_tens[step]);
    exp10 = (int16_t)(exp10 - step);
  }
  while (exp10 < 0) {
    int16_t step = exp10 < -10 ? 10 : (int16_t)-exp10;
    value /= read_float_P(&exact_tens[step]);
    exp10 = (int16_t)(exp10 + step);
  }
  return value;
}

/* Gathers the digits as an integer and tracks the decimal exponent apart: "12.5e-1" becomes 125
   with exponent -1, then -2, giving 1.25. */
parse_status_t parse_float(const char* s, float* out) {
  uint8_t negative = 0;
  if (*s == '+' || *s == '-')
    negative = *s++ == '-';
  uint32_t mantissa = 0;
  uint8_t significant = 0;
  uint8_t digits = 0;
  int16_t exp10 = 0;
  uint8_t seen_point = 0;
  for (; *s; s++) {
    if (*s == '.') {
      if (seen_point)
        return PARSE_SYNTAX;
      seen_point = 1;
      continue;
    }
    if (*s < '0' || *s > '9')
      break;
    digits++;
    /* Leading zeros use up no significant digits, but behind the point they still shift the
       exponent: "0.05" ends as 5 with exponent -2. */
    if (mantissa == 0 && *s == '0') {
      if (seen_point)
        exp10--;
      continue;
    }
    /* Nine digits always fit 32 bits; ten might not. Further digits before the point only raise
       the exponent, and those behind it are dropped. */
    if (significant < 9) {
      mantissa = mantissa * 10 + (uint32_t)(*s - '0');
      significant++;
      if (seen_point)
        exp10--;
    } else if (!seen_point) {
      exp10++;
    }
  }
  if (!digits)
    return PARSE_EMPTY;
  if (*s == 'e' || *s == 'E') {
    s++;
    uint8_t exp_negative = 0;
    if (*s == '+' || *s == '-')
      exp_negative = *s++ == '-';
    if (*s < '0' || *s > '9')
      return PARSE_SYNTAX;
    int16_t e = 0;
    for (; *s >= '0' && *s <= '9'; s++) {
      /* Checked before each step, so the exponent reaches 10009 at most and fits 16 bits. */
      if (e > 1000)
        return PARSE_RANGE;
      e = (int16_t)(e * 10 + (*s - '0'));
    }
    exp10 = (int16_t)(exp10 + (exp_negative ? -e : e));
  }
  if (*s != '\0')
    return PARSE_SYNTAX;
  /* Far outside the float range a large non-zero number is an error, while a tiny one becomes
     zero, as does "0e99". The cut also keeps the scaling loops short. */
  if (exp10 > 38 + 9 || exp10 < -45 - 9) {
    if (mantissa != 0 && exp10 > 0)
      return PARSE_RANGE;
    mantissa = 0;
  }
  /* Nine digits may not fit float exactly; that rounding is the same on every IEEE machine. */
  float value = scale_by_ten((float)mantissa, exp10);
  *out = negative ? -value : value;
  return PARSE_OK;
}

/* Words for off and on alternate, so the lowest bit of the index is the answer: "yes" is number 3
   and gives 1. An octal escape takes at most three digits, so \0000 is a terminator followed by
   the character 0. */
static const char bool_words[] PROGMEM = "off\0on\0no\0yes\0false\0true\0000\0001\0";

int8_t parse_bool(const char* s) {
  PGM_P w = bool_words;
  for (uint8_t i = 0; i < 8; i++) {
    if (strcasecmp_P(s, w) == 0)
      return (int8_t)(i & 1);
    w += strlen_P(w) + 1;
  }
  return -1;
}

static const char status_ok[] PROGMEM = "ok";
static const char status_empty[] PROGMEM = "no digits";
static const char status_syntax[] PROGMEM = "not a number";
static const char status_range[] PROGMEM = "out of range";
static const char status_too_many[] PROGMEM = "too many words";
static const char status_unclosed[] PROGMEM = "unclosed quote";

/* Indexed by the parse status, so the order must match its enum. */
static PGM_P const status_text[] PROGMEM = {
    status_ok, status_empty, status_syntax, status_range, status_too_many, status_unclosed,
};

const char* parse_status_P(parse_status_t status) {
  /* The cast makes negative values large, so they are caught too. A result of parse_split must be
     negated before it is passed here. */
  if ((uint8_t)status >= COUNT_OF(status_text))
    status = PARSE_SYNTAX;
  return (PGM_P)pgm_read_ptr(&status_text[status]);
}
