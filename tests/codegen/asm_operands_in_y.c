// An inline-asm operand in Y ("+y", "=y", "y") is the frame pointer of a function with a stack
// frame: Y is saved around the asm statement and the operand moved into it there, so the frame
// (and SP, which the epilogue sets from Y) stays valid. The same for an asm statement that
// clobbers Y. Without a frame, Y is an ordinary saved register.
// devices: atmega328p atmega2560
// levels: -O0 -O1 -Os -O2
// expect: sum 10 end 4 first 6 clobbered 12 frameless 30 calls 5
#include <stdint.h>

#include "support.h"

// Walks its own array with the operand in Y (an elliptic-curve library's code does so).
__attribute__((noinline)) uint8_t sum4(const uint8_t* q) {
  uint8_t a[4], s = 0, t, n = 4;
  const uint8_t* p = a;
  for (uint8_t i = 0; i < 4; i++)
    ((volatile uint8_t*)a)[i] = q[i];
  __asm__ volatile("1: ld %[t], y+ \n\t add %[s], %[t] \n\t dec %[n] \n\t brne 1b"
                   : "+y"(p), [s] "+r"(s), [n] "+r"(n), [t] "=&r"(t));
  return s;
}

// An output only, then an input only, each next to locals of the frame.
__attribute__((noinline)) uint8_t end_and_first(const uint8_t* q, uint8_t* first) {
  volatile uint8_t keep[2] = {q[0], q[1]};
  const uint8_t* e;
  uint8_t f;
  __asm__ volatile("movw r28, %A1\n\tadiw r28, 4" : "=y"(e) : "r"(q));
  __asm__ volatile("ld %0, y" : "=r"(f) : "y"(q + 1));
  *first = f + keep[0] - keep[1] + 5;
  return (uint8_t)(e - q);
}

// Y clobbered by name in a function with a frame.
__attribute__((noinline)) uint8_t clobbered(uint8_t v) {
  volatile uint8_t local = v;
  __asm__ volatile("ldi r28, 0x55\n\tldi r29, 0x66" ::: "r28", "r29");
  return local + 7;
}

// No frame: Y holds the operand and is restored by the prologue's save.
__attribute__((noinline)) uint8_t frameless(const uint8_t* q) {
  uint8_t r;
  __asm__ volatile("ldd %0, y+2" : "=r"(r) : "y"(q));
  return r;
}

static const uint8_t values[4] = {1, 2, 3, 4};
static const uint8_t tens[3] = {10, 20, 30};

int main(void) {
  console_stdout();
  uint8_t calls = 0, first = 0;
  volatile uint8_t guard = 5;
  uint8_t s = sum4(values);
  calls++;
  uint8_t e = end_and_first(values, &first);
  calls++;
  uint8_t c = clobbered(5);
  calls++;
  uint8_t f = frameless(tens);
  calls += 2;
  printf("sum %d end %d first %d clobbered %d frameless %d calls %d\n", s, e, first, c, f,
         calls + guard - 5);
  return 0;
}
