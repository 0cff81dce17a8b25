/*
 * Compiles a call that passes a one-byte struct by value among integers and an empty struct, with
 * its pointer result feeding further calls. main names func_1 without calling it, so these calls
 * are translated but not executed.
 */
#include "csmith.h"
 struct U1 ;
        struct U4 {};
        /* In GNU C an empty struct has size 0, so passing one by value carries no data. */
        struct U5 {};
        struct U6 {
          int8_t  f0;
       };
        struct U8 {
          int32_t  f0;
       };
        struct U9 {};
        static int8_t g_6 = 00;
        static uint32_t g_20[][1] ;
        static uint8_t g_27[][2] ;
        static int64_t g_29 = 0x78E10A3BDF78B15BLL;
        static struct U5 g_32 ;
        static int32_t g_78 = 0x6A2F89F9L;
        static struct U8 g_103 ;
        static struct U4 g_347 ;
        static int32_t  func_2();
        void   func_7();
        static int8_t * func_12();
        void   func_1() {
            struct U6 l_18 ;
           uint32_t *l_19 = &g_20[1][0];
           int32_t l_30;
           int32_t l_31 = 0xE005AB13L;
           int8_t *l_101 = &l_18.f0;
           int8_t **l_100 = &l_101;
           /* func_12's result is stored in l_101 through l_100 before func_7 is called; the comma
              then drops func_7's value and rereads that pointer as func_2's second argument. */
           int32_t *l_346 = &g_78;
           (*l_346) = func_2(g_6, (func_7(((*l_100) = func_12(l_18, 0, l_31, g_32, l_18.f0)), l_31, g_27[0][1], l_31) , (*l_100)), g_103.f0);
            g_347;
       }
             int main (int argc, char* argv[]) {
           int i, j;
           func_1;
           i = 0;
           
           for (0;
       0 < 2;
       i++)     
           {
           i = 0;
           
           for (0;
       0 < 2;
       i++)     
           {
           i = 0;
           
           for (0;
       0 < 3;
       i++)     
           {
           i = 0;
           
           for (0;
       0 < 4;
       i++)     
           {
           i = 0;
           
           for (0;
       0 < 4;
       i++)     ;
           }
           }
           }
           }
           return 0;
       }
