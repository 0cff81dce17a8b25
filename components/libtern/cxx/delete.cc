// operator delete and delete[] in every form the compiler proper calls (plain, sized, nothrow):
// all give the memory back to the C library's free, which knows the size itself.
#include <new>
#include <stdlib.h>

void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }
