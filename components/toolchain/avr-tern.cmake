# CMake toolchain file for building AVR firmware with tern:
#
#   cmake -S . -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE=PREFIX/share/tern/cmake/avr-tern.cmake \
#         -DTERN_MCU=atmega328p
#
# It lives in PREFIX/share/tern/cmake and finds the driver relative to itself, so a moved
# installation keeps working. TERN_MCU (a cache variable, default atmega328p) is the device:
# "-mmcu=" is added to every compilation, assembly and link of the project and of CMake's own
# checks. tern_add_firmware(TARGET) names the image TARGET.elf and, when avr-objcopy and
# avr-size are found, writes TARGET.hex and prints the memory use after every link.

get_filename_component(TERN_ROOT "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR avr)

set(CMAKE_C_COMPILER "${TERN_ROOT}/bin/avr-tern")
set(CMAKE_ASM_COMPILER "${TERN_ROOT}/bin/avr-tern")
# The compiler proper is clang's front end, which CMake recognises from its predefined macros;
# the same driver assembles (".S" files are preprocessed by that front end), but CMake asks an
# assembler for its "--version", which the driver answers with its own name. So the assembler
# is named here: a clang front end with the usual command line.
set(CMAKE_ASM_COMPILER_ID Clang)

# The archiver of the installation (the packaged AVR one), rather than whatever "llvm-ar"
# CMake would look for next to a clang.
if(EXISTS "${TERN_ROOT}/avr/bin/ar")
  set(CMAKE_AR "${TERN_ROOT}/avr/bin/ar" CACHE FILEPATH "The archiver")
endif()
find_program(CMAKE_RANLIB NAMES avr-ranlib DOC "The archive indexer")

set(TERN_MCU atmega328p CACHE STRING "The AVR device to build for (-mmcu=)")
# The checks CMake compiles in its own projects (try_compile) are built for the same device.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TERN_MCU)
# Programs for a bare device cannot be linked without knowing what they need; CMake's checks
# compile only.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
add_compile_options("-mmcu=${TERN_MCU}")
add_link_options("-mmcu=${TERN_MCU}")

# Headers, libraries and packages come from the installation and the project, never from the
# host; programs (code generators, simulators) from the host.
set(CMAKE_FIND_ROOT_PATH "${TERN_ROOT}/avr")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# tern_add_firmware(TARGET): the executable TARGET becomes TARGET.elf; after each link
# the flash image in Intel hex
# beside it (what device programmers load) is written and the sizes of its
# sections are printed, each when its tool is installed (binutils-avr).
function(tern_add_firmware target)
  set_target_properties(${target} PROPERTIES SUFFIX .elf)
  find_program(TERN_OBJCOPY NAMES avr-objcopy DOC "Writes the hex image of the firmware")
  find_program(TERN_SIZE NAMES avr-size DOC "Prints the memory use of the firmware")
  if(TERN_OBJCOPY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND "${TERN_OBJCOPY}" -O ihex -j .text -j .data
        "$<TARGET_FILE:${target}>"
        "$<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.hex"
      VERBATIM)
  endif()
  if(TERN_SIZE)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND "${TERN_SIZE}" "$<TARGET_FILE:${target}>"
      VERBATIM)
  endif()
endfunction()
