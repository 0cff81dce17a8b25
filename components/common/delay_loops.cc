#include "components/common/delay_loops.h"

namespace tern::components {

namespace {

// A loop with an N-byte counter: N LDIs (1 cycle each), then per iteration the count down (1
// cycle a byte, with SBIW 2 for two) and BRNE (2 cycles taken, 1 the last time). The cycles
// are period * iterations + overhead.
struct loop_shape {
  unsigned period;
  unsigned overhead;
};

constexpr loop_shape shapes[5] = {{0, 0}, {3, 0}, {4, 1}, {5, 2}, {6, 3}};

// Fewer cycles than this are single instructions: a loop takes three words and comes out at
// most two cycles short, which single instructions make up as well.
constexpr uint32_t shortest_loop = 9;

}  // namespace

delay_plan plan_delay(uint32_t cycles) {
  delay_plan plan;
  uint64_t rest = cycles;
  if (cycles >= shortest_loop) {
    // The narrowest counter that covers the wait: fewer LDIs, fewer count-down instructions.
    for (unsigned bytes = 1; bytes <= 4; ++bytes) {
      const loop_shape& s = shapes[bytes];
      uint64_t n = (cycles - s.overhead) / s.period;
      if (n <= uint64_t(1) << (8 * bytes)) {
        plan.counter_bytes = bytes;
        plan.iterations = n;
        rest = cycles - (s.period * n + s.overhead);
        break;
      }
    }
  }
  plan.jumps = static_cast<unsigned>(rest / 2);
  plan.nops = static_cast<unsigned>(rest % 2);
  return plan;
}

uint64_t plan_cycles(const delay_plan& plan) {
  const loop_shape& s = shapes[plan.counter_bytes];
  uint64_t loop = plan.counter_bytes ? s.period * plan.iterations + s.overhead : 0;
  return loop + 2 * plan.jumps + plan.nops;
}

unsigned plan_words(const delay_plan& plan, bool has_sbiw) {
  unsigned loop = 0;
  if (plan.counter_bytes) {
    // The LDIs, the count down, the branch.
    unsigned count_down = plan.counter_bytes == 2 && has_sbiw ? 1 : plan.counter_bytes;
    loop = plan.counter_bytes + count_down + 1;
  }
  return loop + plan.jumps + plan.nops;
}

std::string delay_assembly(const delay_plan& plan, bool has_sbiw) {
  std::string text;
  if (plan.counter_bytes) {
    // The counter's bytes, low first; 256^N iterations start from 0.
    bool pair = plan.counter_bytes == 2 && has_sbiw;
    for (unsigned i = 0; i < plan.counter_bytes; ++i) {
      std::string reg = pair ? std::string("${0:") + char('A' + i) + "}" : "$" + std::to_string(i);
      text += "ldi " + reg + ", " + std::to_string((plan.iterations >> (8 * i)) & 0xff) + "\n\t";
    }
    text += "1:\n\t";
    if (plan.counter_bytes == 1) {
      text += "dec $0\n\t";
    } else if (pair) {
      text += "sbiw $0, 1\n\t";
    } else {
      text += "subi $0, 1\n\t";
      for (unsigned i = 1; i < plan.counter_bytes; ++i)
        text += "sbci $" + std::to_string(i) + ", 0\n\t";
    }
    text += "brne 1b\n\t";
  }
  for (unsigned i = 0; i < plan.jumps; ++i)
    text += "rjmp .+0\n\t";
  if (plan.nops)
    text += "nop\n\t";
  if (!text.empty())
    text.resize(text.size() - 2);
  return text;
}

}  // namespace tern::components
