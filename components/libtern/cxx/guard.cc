// The guards of function-local static objects, for programs built with -fthreadsafe-statics.
// There is one core, so the only other "thread" is an interrupt handler: the guard is tested and
// claimed with interrupts off, and the initialisation itself runs with them as the caller had
// them. A handler that needs the object while its initialisation is under way (or an
// initialisation that needs its own object) cannot wait for it to finish, and ends the program.
// The guard's first byte is the one the compiler proper tests inline: non-zero once the object
// is made. The second byte marks an initialisation under way.
#include <stdint.h>

#include "fatal.h"

namespace {

// The status register: its I bit enables interrupts.
inline uint8_t interrupts_off() {
  uint8_t sreg;
  __asm__ __volatile__("in %0, 0x3f\n\tcli" : "=r"(sreg)::"memory");
  return sreg;
}

inline void restore_interrupts(uint8_t sreg) {
  __asm__ __volatile__("out 0x3f, %0" ::"r"(sreg) : "memory");
}

// The two bytes of a guard, reached through a pointer register with post-increment: LLVM's
// code generator for the reduced tiny cores fails on stores at a displacement from a pointer.
struct guard_bytes {
  uint8_t made, busy;
};

inline guard_bytes read(uint64_t* guard) {
  guard_bytes g;
  __asm__ __volatile__("ld %0, %a2+\n\tld %1, %a2"
                       : "=&r"(g.made), "=r"(g.busy), "+e"(guard)::"memory");
  return g;
}

inline void write(uint64_t* guard, uint8_t made, uint8_t busy) {
  __asm__ __volatile__("st %a0+, %1\n\tst %a0, %2" : "+e"(guard) : "r"(made), "r"(busy) : "memory");
}

}  // namespace

extern "C" int __cxa_guard_acquire(uint64_t* guard) {
  uint8_t sreg = interrupts_off();
  guard_bytes g = read(guard);
  if (!g.made && !g.busy) {
    write(guard, 0, 1);
    restore_interrupts(sreg);
    return 1;
  }
  if (!g.made)
    __tern_fatal("static object needed during its own initialisation");
  restore_interrupts(sreg);
  return 0;
}

extern "C" void __cxa_guard_release(uint64_t* guard) { write(guard, 1, 0); }

extern "C" void __cxa_guard_abort(uint64_t* guard) { write(guard, 0, 0); }
