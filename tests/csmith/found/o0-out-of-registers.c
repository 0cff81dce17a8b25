/*
 * Compiles one deeply nested expression in func_1 that mixes 64-bit values, pointers and calls
 * with long argument lists, so many values are live at once. main only names func_1 and does not
 * call it, so the interest lies in translating the code, not in a result.
 */
#include "csmith.h"
 struct S0 {
          unsigned f2 : 8;
          const uint32_t  f3;
       };
        union U4 {
          uint8_t  f0;
       };
        static int8_t g_19[4] ;
        static const struct S0 g_26 ;
        static int32_t g_37 = 0;
        static int32_t * volatile g_44 = &g_37;
        static uint32_t g_89 = 0UL;
        static int32_t **g_99 = 00;
        static struct S0 g_117 ;
        static union U4 g_125 ;
        static volatile int64_t g_206[1] ;
        /* Empty parentheses leave the parameters unspecified, so the call's own argument types
           decide how they are passed. */
        static uint32_t  func_6();
        static int16_t  func_16();
        static const int16_t  func_21();
        static int8_t * func_27;
        static int16_t  func_1() {
            int8_t *l_18 = &g_19[1];
           int32_t l_25 = 0xC8B166C1L;
           int8_t *l_29 = &g_19[1];
           uint8_t *l_149 = &g_125.f0;
           uint64_t l_150 = 0x80028DF6465DC084LL;
           /* The commas discard the modulo result and func_6's return value, leaving g_26.f3 as
              the first argument and g_206[0] as the value to shift. */
           if (((((*g_44) = (safe_sub_func_int64_t_s_s((safe_rshift_func_int16_t_s_u((func_6(((safe_mod_func_uint8_t_u_u(((*l_149) = (safe_rshift_func_int16_t_s_s(func_16(l_18), func_21(l_25, 0, g_26.f3)))), 4UL)) , g_26.f3), &g_19[1], g_117.f3, l_150, l_18) , g_206[0]), g_26.f2)), 18446744073709551615UL))) | l_150) && l_25))     ;
           return l_150;
       }
        static const int16_t  func_21(int16_t  p_22, int16_t  p_23, int16_t  p_24) {
           /* The condition is 0, so g_37 becomes 15 but the body never runs and p_23 returns
              unchanged. */
           for (g_37 = 15;
       0;
       g_37--)     {
               int32_t * const l_75 = &g_37;
              int32_t *l_77 = &g_37;
              int i, j;
              for (i = 0;
      0;
      p_23 += 1)         {
                 int32_t l_100 = 0xEDDB647BL;
                 for (l_100 = 3;
     0;
     g_89 += 1)             {
                     uint8_t *l_146 = &g_125.f0;
                    (**g_99) = 0;
                }
             }
          }
           return p_23;
       }
        int main (int argc, char* argv[]) {
           int i, j;
           func_1;
           for (i = 0;
       i < 4;
       i++)     ;
           return 0;
       }
