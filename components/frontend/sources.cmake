# The clang source files that front1 compiles itself with our fixes (patches/*.patch), in place
# of the same files in clang's static libraries, and the internal headers they include (the
# public ones are the installed libclang-19-dev's). Read by the back end's source fetch too,
# which unpacks these from the same tarball as the AVR target.
set(TERN_FRONTEND_SOURCES
  clang/lib/AST/ExprConstant.cpp
  clang/lib/AST/TypePrinter.cpp
  clang/lib/Sema/SemaDeclCXX.cpp
  clang/lib/Sema/SemaExpr.cpp)
set(TERN_FRONTEND_HEADERS clang/lib/AST/*.h clang/lib/Sema/*.h)
