// Writes examples/arith/vectors.h: test vectors for every arithmetic helper of libtern, with the
// results computed here, on the host, by the host compiler's own arithmetic.
//   make_arith_vectors > examples/arith/vectors.h
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

enum op : int {
  MULQI3,
  MULHI3,
  MULSI3,
  UMULHISI3,
  MULHISI3,
  USMULHISI3,
  MULUHISI3,
  MULSHISI3,
  MULOHISI3,
  UDIVMODQI4,
  DIVMODQI4,
  UDIVMODHI4,
  DIVMODHI4,
  UDIVMODSI4,
  DIVMODSI4,
  MULDI3,
  UDIVDI3,
  DIVDI3,
  UMODDI3,
  MODDI3,
  UMULSIDI3,
  MULSIDI3,
  ASHLDI3,
  LSHRDI3,
  ASHRDI3,
  N_OPS
};

const char* const names[N_OPS] = {
    "__mulqi3",     "__mulhi3",     "__mulsi3",    "__umulhisi3",  "__mulhisi3",
    "__usmulhisi3", "__muluhisi3",  "__mulshisi3", "__mulohisi3",  "__udivmodqi4",
    "__divmodqi4",  "__udivmodhi4", "__divmodhi4", "__udivmodsi4", "__divmodsi4",
    "__muldi3",     "__udivdi3",    "__divdi3",    "__umoddi3",    "__moddi3",
    "__umulsidi3",  "__mulsidi3",   "__ashldi3",   "__lshrdi3",    "__ashrdi3"};

struct vector {
  int op;
  uint64_t a, b, out1, out2;
};

uint64_t rng_state = 0x9e3779b97f4a7c15ull;
uint64_t next() {
  rng_state ^= rng_state << 13;
  rng_state ^= rng_state >> 7;
  rng_state ^= rng_state << 17;
  return rng_state;
}

vector compute(int op, uint64_t a, uint64_t b) {
  vector v{op, a, b, 0, 0};
  switch (op) {
  case MULQI3:
    v.a &= 0xff;
    v.b &= 0xff;
    v.out1 = (uint8_t)(v.a * v.b);
    break;
  case MULHI3:
    v.a &= 0xffff;
    v.b &= 0xffff;
    v.out1 = (uint16_t)(v.a * v.b);
    break;
  case MULSI3:
    v.a &= 0xffffffff;
    v.b &= 0xffffffff;
    v.out1 = (uint32_t)(v.a * v.b);
    break;
  case UMULHISI3:
    v.a &= 0xffff;
    v.b &= 0xffff;
    v.out1 = (uint32_t)(v.a * v.b);
    break;
  case MULHISI3:
    v.a &= 0xffff;
    v.b &= 0xffff;
    v.out1 = (uint32_t)((int32_t)(int16_t)v.a * (int32_t)(int16_t)v.b);
    break;
  case USMULHISI3:  // a unsigned (r19:r18), b signed (r27:r26)
    v.a &= 0xffff;
    v.b &= 0xffff;
    v.out1 = (uint32_t)((int64_t)(uint16_t)v.a * (int64_t)(int16_t)v.b);
    break;
  case MULUHISI3:
    v.a &= 0xffffffff;
    v.b &= 0xffff;
    v.out1 = (uint32_t)(v.a * v.b);
    break;
  case MULSHISI3:
    v.a &= 0xffffffff;
    v.b &= 0xffff;
    v.out1 = (uint32_t)(v.a * (uint32_t)(int32_t)(int16_t)v.b);
    break;
  case MULOHISI3:
    v.a &= 0xffffffff;
    v.b &= 0xffff;
    v.out1 = (uint32_t)(v.a * (0xffff0000u | (uint32_t)v.b));
    break;
  case UDIVMODQI4:
    v.a &= 0xff;
    v.b &= 0xff;
    v.out1 = v.a / v.b;
    v.out2 = v.a % v.b;
    break;
  case DIVMODQI4:
    v.a &= 0xff;
    v.b &= 0xff;
    v.out1 = (uint8_t)((int8_t)v.a / (int8_t)v.b);
    v.out2 = (uint8_t)((int8_t)v.a % (int8_t)v.b);
    break;
  case UDIVMODHI4:
    v.a &= 0xffff;
    v.b &= 0xffff;
    v.out1 = v.a / v.b;
    v.out2 = v.a % v.b;
    break;
  case DIVMODHI4:
    v.a &= 0xffff;
    v.b &= 0xffff;
    v.out1 = (uint16_t)((int16_t)v.a / (int16_t)v.b);
    v.out2 = (uint16_t)((int16_t)v.a % (int16_t)v.b);
    break;
  case UDIVMODSI4:
    v.a &= 0xffffffff;
    v.b &= 0xffffffff;
    v.out1 = v.a / v.b;
    v.out2 = v.a % v.b;
    break;
  case DIVMODSI4:
    v.a &= 0xffffffff;
    v.b &= 0xffffffff;
    v.out1 = (uint32_t)((int32_t)v.a / (int32_t)v.b);
    v.out2 = (uint32_t)((int32_t)v.a % (int32_t)v.b);
    break;
  case MULDI3:
    v.out1 = a * b;
    break;
  case UDIVDI3:
    v.out1 = a / b;
    break;
  case DIVDI3:
    v.out1 = (uint64_t)((int64_t)a / (int64_t)b);
    break;
  case UMODDI3:
    v.out1 = a % b;
    break;
  case MODDI3:
    v.out1 = (uint64_t)((int64_t)a % (int64_t)b);
    break;
  case UMULSIDI3:
    v.a &= 0xffffffff;
    v.b &= 0xffffffff;
    v.out1 = v.a * v.b;
    break;
  case MULSIDI3:
    v.a &= 0xffffffff;
    v.b &= 0xffffffff;
    v.out1 = (uint64_t)((int64_t)(int32_t)v.a * (int64_t)(int32_t)v.b);
    break;
  case ASHLDI3:
    v.b &= 63;
    v.out1 = a << v.b;
    break;
  case LSHRDI3:
    v.b &= 63;
    v.out1 = a >> v.b;
    break;
  case ASHRDI3:
    v.b &= 63;
    v.out1 = (uint64_t)((int64_t)a >> v.b);
    break;
  }
  return v;
}

bool is_division(int op) {
  return (op >= UDIVMODQI4 && op <= DIVMODSI4) || (op >= UDIVDI3 && op <= MODDI3);
}

// A divisor of the operation's width that is not zero, and not -1 with the most negative
// dividend (an overflow the C language leaves undefined).
bool usable(int op, uint64_t a, uint64_t b) {
  uint64_t mask = op <= DIVMODQI4 && op >= UDIVMODQI4   ? 0xff
                  : op <= DIVMODHI4 && op >= UDIVMODHI4 ? 0xffff
                  : op <= DIVMODSI4 && op >= UDIVMODSI4 ? 0xffffffff
                                                        : ~0ull;
  if (!is_division(op))
    return true;
  if ((b & mask) == 0)
    return false;
  uint64_t top = (mask >> 1) + 1;
  return !((a & mask) == top && (b & mask) == mask);
}

}  // namespace

int main() {
  std::vector<vector> all;
  // Edge values first, then pseudo-random ones of varied magnitude.
  const uint64_t edges[][2] = {{0xffffffffffffffffull, 0xffffffffffffffffull},
                               {0x8000000000000001ull, 0x7fffffffffffffffull},
                               {0x0123456789abcdefull, 0xfedcba9876543210ull}};
  for (int op = 0; op < N_OPS; ++op) {
    int wanted = op >= MULDI3 ? 4 : 5;
    int made = 0;
    for (const auto& e : edges) {
      if (made < 2 && usable(op, e[0], e[1])) {
        all.push_back(compute(op, e[0], e[1]));
        ++made;
      }
    }
    while (made < wanted) {
      uint64_t a = next() >> (next() % 48);
      uint64_t b = next() >> (next() % 60);
      if (next() & 1)
        b = ~b;  // negative divisors and factors too
      if (op >= ASHLDI3)
        b = next() % 64;
      if (!usable(op, a, b))
        continue;
      all.push_back(compute(op, a, b));
      ++made;
    }
  }
  printf("/* Test vectors for the arithmetic helpers: operands and the results the host computed.\n"
         "   Made by tests/e2e/make_arith_vectors.cc; do not edit. */\n");
  printf("#define N_HELPERS %d\n", N_OPS);
  printf("static const char helper_names[N_HELPERS][14] PROGMEM = {\n");
  for (int op = 0; op < N_OPS; ++op)
    printf("  \"%s\",\n", names[op]);
  printf("};\n");
  // The first two vectors of each helper fit devices with 8 KiB of flash (ARITH_SMALL).
  printf("static const struct vector vectors[] PROGMEM = {\n");
  int last_op = -1, of_op = 0;
  bool in_extra = false;
  for (const vector& v : all) {
    of_op = v.op == last_op ? of_op + 1 : 0;
    last_op = v.op;
    bool extra = of_op >= 2;
    if (extra != in_extra)
      printf(extra ? "#if !ARITH_SMALL\n" : "#endif\n");
    in_extra = extra;
    printf("  {%2d, 0x%016llxull, 0x%016llxull, 0x%016llxull, 0x%016llxull},\n", v.op,
           (unsigned long long)v.a, (unsigned long long)v.b, (unsigned long long)v.out1,
           (unsigned long long)v.out2);
  }
  if (in_extra)
    printf("#endif\n");
  printf("};\n");
  printf("#define N_VECTORS (sizeof vectors / sizeof vectors[0])\n");
  return 0;
}
