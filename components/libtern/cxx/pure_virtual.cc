// What the virtual-function tables hold for a pure virtual function and for a deleted one:
// calling either is a fault of the program (a call from a constructor or destructor of the
// abstract class), which ends it.
#include "fatal.h"

extern "C" [[noreturn]] void __cxa_pure_virtual() { __tern_fatal("pure virtual function called"); }

extern "C" [[noreturn]] void __cxa_deleted_virtual() {
  __tern_fatal("deleted virtual function called");
}
