/*
 * Returns the 32-bit signed g_5 as a 64-bit value, which sign-extends it, then checksums g_5
 * itself.
 */
#include "csmith.h"
int32_t g_5 ;
int64_t func_1() {
  int64_t l_2 = 0xFFAB8C3AD3B3152CLL;
  uint32_t l_3 = 0xC8748AFAL;
  (l_2 || l_3);
  return g_5;
}
int main(int , char *[]) {
  int print_hash_value = 0;
  platform_main_begin();
  func_1();
  transparent_crc(g_5, "g_5", print_hash_value);
  platform_main_end(crc32_context , 0);
  return 0;
}
