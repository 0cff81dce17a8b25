/* Appended to the run-time copy of Csmith's csmith.h. The names and formats of Csmith's
   hash print-outs are string literals, which the AVR keeps in RAM: a program with a few
   dozen globals would spend hundreds of its 2 KB on them. Here they stay in flash. */
#ifndef CSMITH_FLASH_STRINGS_H
#define CSMITH_FLASH_STRINGS_H

#if defined(__SPLAT__) || defined(NO_LONGLONG)
typedef uint32_t platform_crc_value;
#else
typedef uint64_t platform_crc_value;
#endif

static void platform_crc(platform_crc_value val, const char* name, int flag) {
  crc32_8bytes(val);
  if (flag)
    printf_P(PSTR("...checksum after hashing %S : %lX\n"), name, crc32_context ^ 0xFFFFFFFFUL);
}

static void platform_crc_bytes(char* ptr, int nbytes, const char* name, int flag) {
  int i;
  for (i = 0; i < nbytes; i++)
    crc32_byte(ptr[i]);
  if (flag)
    printf_P(PSTR("...checksum after hashing %S : %lX\n"), name, crc32_context ^ 0xFFFFFFFFUL);
}

#define transparent_crc(val, name, flag) platform_crc((val), PSTR(name), (flag))
#define transparent_crc_bytes(ptr, n, name, flag) platform_crc_bytes((ptr), (n), PSTR(name), (flag))
#define printf(format, ...) printf_P(PSTR(format), ##__VA_ARGS__)

#endif
