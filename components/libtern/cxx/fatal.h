// The end of a program whose C++ run time cannot go on (fatal.cc).
#ifndef LIBTERN_CXX_FATAL_H
#define LIBTERN_CXX_FATAL_H

extern "C" [[noreturn]] void __tern_fatal(const char* reason);

#endif
