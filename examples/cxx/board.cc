// C++ firmware as board code is written: drivers behind an abstract interface, a template
// ring buffer, a global object whose constructor runs before main, a function-local static,
// objects made with new and given back with delete, an interrupt handler, and a C file
// (checksum.c) linked with this one. Its output goes to the simulator's console.
#include <avr/interrupt.h>
#include <avr/io.h>
#include <initializer_list>
#include <new>
#include <stdint.h>
#include <stdlib.h>

#include "checksum.h"
#include "console.h"

// What every output pin driver can do.
class Output {
public:
  virtual ~Output() {}
  virtual const char* name() const = 0;
  virtual void set(bool on) = 0;
  void toggle() { set(!state_); }
  bool state() const { return state_; }

protected:
  bool state_ = false;
};

class PortPin : public Output {
public:
  PortPin(volatile uint8_t& port, volatile uint8_t& ddr, uint8_t bit)
      : port_(port), mask_(static_cast<uint8_t>(1u << bit)) {
    ddr |= mask_;
  }
  const char* name() const override { return "port pin"; }
  void set(bool on) override {
    state_ = on;
    if (on)
      port_ |= mask_;
    else
      port_ &= static_cast<uint8_t>(~mask_);
  }

private:
  volatile uint8_t& port_;
  uint8_t mask_;
};

// An output that only counts what it is told, as a test double would.
class CountingOutput : public Output {
public:
  const char* name() const override { return "counter"; }
  void set(bool on) override {
    state_ = on;
    ++changes_;
  }
  uint8_t changes() const { return changes_; }

private:
  uint8_t changes_ = 0;
};

template <typename T, uint8_t N> class RingBuffer {
public:
  bool push(T v) {
    if (count_ == N)
      return false;
    items_[(head_ + count_++) % N] = v;
    return true;
  }
  bool pop(T& v) {
    if (count_ == 0)
      return false;
    v = items_[head_];
    head_ = static_cast<uint8_t>((head_ + 1) % N);
    --count_;
    return true;
  }
  uint8_t size() const { return count_; }

private:
  T items_[N];
  uint8_t head_ = 0, count_ = 0;
};

template <typename T> T largest(const T* values, uint8_t n) {
  T best = values[0];
  for (uint8_t i = 1; i < n; ++i)
    if (values[i] > best)
      best = values[i];
  return best;
}

// Made before main, by the constructor list.
struct Board {
  Board() { console_puts("board: up\n"); }
  uint8_t boots = 1;
} board;

// A counter that exists from its first use on.
static uint16_t& events() {
  static uint16_t count = 100;
  return count;
}

static volatile uint8_t ticks;

ISR(TIMER0_OVF_vect) {
  ++ticks;
  ++events();
}

// Called from checksum.c.
extern "C" void report_checksum(uint16_t sum) {
  console_puts("checksum: ");
  console_unsigned(sum);
  console_putc('\n');
}

int main() {
  Output* outputs[] = {new PortPin(PORTB, DDRB, 5), new CountingOutput};
  for (Output* o : outputs)
    for (uint8_t i = 0; i < 3; ++i)
      o->toggle();
  for (Output* o : outputs) {
    console_puts(o->name());
    console_puts(o->state() ? ": on\n" : ": off\n");
  }
  console_puts("changes: ");
  console_unsigned(static_cast<CountingOutput*>(outputs[1])->changes());
  console_putc('\n');
  console_puts((PORTB & (1 << 5)) ? "PB5 high\n" : "PB5 low\n");
  for (Output* o : outputs)
    delete o;

  RingBuffer<int16_t, 4> samples;
  for (int16_t v : {-5, 300, 42, 7, 9})
    if (!samples.push(v))
      console_puts("buffer full\n");
  int16_t drained[4];
  uint8_t n = 0;
  while (samples.pop(drained[n]))
    ++n;
  console_puts("largest: ");
  console_unsigned(static_cast<uint16_t>(largest(drained, n)));
  console_putc('\n');

  uint8_t* block = new uint8_t[16];
  for (uint8_t i = 0; i < 16; ++i)
    block[i] = static_cast<uint8_t>(i * 7 + 1);
  send_checksum(block, 16);  // C, which calls report_checksum back
  delete[] block;

  TCCR0B = 1 << CS00;  // timer 0 at the core's clock: an overflow every 256 cycles
  TIMSK0 = 1 << TOIE0;
  sei();
  while (ticks < 3) {
  }
  cli();
  console_puts("ticks: ");
  console_unsigned(ticks);
  console_puts(", events: ");
  console_unsigned(events());
  console_putc('\n');
  console_puts(board.boots == 1 ? "board: done\n" : "board: not made\n");
  return 0;
}
