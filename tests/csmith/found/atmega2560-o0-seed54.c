/*
 * This is a RANDOMLY GENERATED PROGRAM.
 *
 * Generator: csmith 2.3.0
 * Git version: 30dccd7
 * Options:   --seed 54 --max-funcs 6 --max-block-depth 3 --max-block-size 4 --max-expr-complexity 6 --max-array-dim 2 --max-array-len-per-dim 4 --max-struct-fields 5 --max-union-fields 4 --max-pointer-depth 2 --no-packed-struct --quiet -o program.c
 * Seed:      54
 */

#include "csmith.h"


/* Runs a fixed computation over file-scope integers, unions and pointers, then folds the integer
   globals into one CRC-32 so that two builds can be compared by a single number. Control enters at
   main, which calls func_1 once; func_1 calls func_10 and func_5, and func_10 gets its pointers
   from func_26, func_29 and func_35. The functions communicate mostly through globals, and several
   globals are pointers that get repointed on the way, so the same store can reach different
   variables at different times. The hashing in main has to follow func_1, and its order is part of
   the result. */
static long __undefined;


/* Both members start at the same byte, so on the little-endian AVR f1 is the low half of f0. For
   the g_45 elements, f0 is -9 and f1 therefore reads 0xFFFFFFF7, or 4294967287. */
union U0 {
   const volatile int64_t  f0;
   uint32_t  f1;
};

union U1 {
   int16_t  f0;
   volatile int16_t  f1;
};

/* The six-bit signed field shares storage with the 16-bit f0. The code here reads this union
   through f0, or as a whole whose value is then dropped. */
union U2 {
   uint16_t  f0;
   volatile signed f1 : 6;
};

union U3 {
   int16_t  f0;
   int32_t  f1;
   uint32_t  f2;
   volatile uint32_t  f3;
};

/* A data pointer is narrower than the 64-bit members, so an initialiser for f0 says nothing useful
   about f1 to f3. No object of this type goes into the checksum, as an address would tie the
   result to the memory layout. */
union U4 {
   const int8_t * f0;
   int64_t  f1;
   uint64_t  f2;
   volatile uint64_t  f3;
};

/* The initialiser sets the one-byte f0, and f0 is the member main hashes. The wider members reach
   past that byte, so their values should not be relied on. func_10 returns this type by value. */
union U5 {
   uint8_t  f0;
   const int32_t  f1;
   const volatile uint16_t  f2;
   const int16_t  f3;
};

union U6 {
   volatile int32_t  f0;
   volatile uint32_t  f1;
};

union U7 {
   int32_t  f0;
   volatile int32_t  f1;
};

/* The const members make the whole union unassignable, so the code passes it around by address. f3
   is the low byte of f0: with f0 = 7, as in g_230, f1 and f3 read 7 as well. The pointer f2 stays
   out of the checksum. */
union U8 {
   uint32_t  f0;
   const int32_t  f1;
   volatile int8_t * const  volatile  f2;
   int8_t  f3;
};

/* A store to one member changes what the others read. Writing the 32-bit f1 or f3 replaces f0 too,
   but leaves the upper four bytes of f2 outside the stored value. In g_131, f0 starts as 0x22 and
   reads 0 once func_5 has stored 0 in f3. */
union U9 {
   volatile uint8_t  f0;
   int32_t  f1;
   uint64_t  f2;
   int32_t  f3;
};


/* Starts at -1 and becomes 3 in func_1. It is also reached through l_2, p_7, p_14 and p_15, and
   through g_129 once func_10 has run, so a store through any of those changes the conditions that
   read it by name. */
static int32_t g_3 = (-1L);
static uint16_t g_25 = 0x29ECL;
static int8_t g_40 = 0L;
/* func_10 hands this pointer to func_35 as p_36, so the comparison of *g_39 with *p_36 there looks
   at one and the same byte and gives 0. */
static int8_t *g_39 = &g_40;
static union U0 g_45[3][1] = {{{-9L}},{{-9L}},{{-9L}}};
static int16_t g_56 = 0x115CL;
static volatile union U2 g_57 = {1UL};
static uint16_t g_62[4] = {0x6F8AL,0x6F8AL,0x6F8AL,0x6F8AL};
/* The constant is reduced modulo 2^32 to fit f0, which becomes 4294967295; f1 and f3 then both
   read -1. */
static union U8 g_65 = {18446744073709551615UL};
static volatile int32_t g_67 = 0x569FAA33L;
static volatile int32_t * const  volatile g_66 = &g_67;
static int32_t g_70 = 0xAB159BBCL;
/* The pointer itself is volatile and is reloaded at each use. It points at g_70 until func_29
   moves it to g_80[3], so a store through *g_69 in func_35's first call changes g_70, while later
   ones in func_10 change g_80[3]. */
static int32_t * volatile g_69 = &g_70;
static volatile union U1 g_75 = {0x5C26L};
static uint64_t g_78 = 0xC43CAE23F1199D32LL;
static int32_t g_80[4] = {0x31A9D0E4L,0x31A9D0E4L,0x31A9D0E4L,0x31A9D0E4L};
static union U4 *g_81 = (void*)0;
static union U4 ** volatile g_85 = &g_81;
static const volatile union U9 g_94 = {0x8BL};
static const volatile union U8 g_100 = {18446744073709551615UL};
static union U1 g_106[3] = {{-5L},{-5L},{-5L}};
static union U3 g_108 = {0xCF01L};
/* Points at g_80[3] at first; func_10 replaces it with the result of func_26, which is &g_3. */
static int32_t *g_129 = &g_80[3];
static union U9 g_131 = {0x22L};
static int16_t g_138 = 0xE618L;
static const union U5 g_157 = {0x86L};
static uint32_t g_165 = 6UL;
static union U1 g_174[2][1] = {{{-1L}},{{-1L}}};
static union U1 *g_173 = &g_174[0][0];
static union U1 **g_172 = &g_173;
static uint8_t g_182[2] = {0x7CL,0x7CL};
static const volatile union U9 *g_201 = (void*)0;
static const volatile union U9 **g_200 = &g_201;
static int16_t *g_205 = (void*)0;
static int16_t **g_204[3] = {&g_205,&g_205,&g_205};
/* Constants too wide for f0 wrap modulo 2^32, so 18446744073709551609 is stored as 4294967289.
   Element [3][0], which holds 6, decides the first branch in func_1. */
static union U8 g_228[4][4] = {{{0x7BD91063L},{18446744073709551609UL},{0UL},{18446744073709551609UL}},{{18446744073709551609UL},{7UL},{0UL},{0UL}},{{0x7BD91063L},{0x7BD91063L},{18446744073709551609UL},{0UL}},{{6UL},{7UL},{6UL},{18446744073709551609UL}}};
static union U8 g_230 = {7UL};
static int64_t g_246 = 0x1942E4CE6ED6E7ADLL;
static volatile int32_t *g_264 = (void*)0;
static const union U5 g_266 = {255UL};
static union U9 g_270 = {1UL};
static int32_t g_272 = 0x2AF761C2L;
static volatile union U1 g_278[1] = {{-1L}};
static volatile union U4 g_279 = {0};
static volatile union U4 g_280[3] = {{0},{0},{0}};
static volatile union U4 g_297 = {0};
static volatile union U7 g_309[3][1] = {{{2L}},{{2L}},{{2L}}};
static union U7 g_316[2][1] = {{{0xC333B993L}},{{0xC333B993L}}};
static volatile union U4 g_320 = {0};
static volatile union U8 g_326[4][4] = {{{0UL},{0UL},{0UL},{0UL}},{{0UL},{0UL},{0UL},{0UL}},{{0UL},{0UL},{0UL},{0UL}},{{0UL},{0UL},{0UL},{0UL}}};
static const union U5 g_327 = {0x84L};
static volatile union U8 g_370 = {5UL};
static union U9 g_374 = {0x93L};
static volatile union U8 g_382 = {0UL};
static const volatile union U8 *g_381 = &g_382;
static const union U9 g_405 = {255UL};
static volatile union U6 g_413 = {0x4127F8BDL};
static union U7 g_426 = {-9L};
static union U9 *g_452 = &g_270;
static union U9 ** volatile g_451 = &g_452;
/* Holds the address of g_129, so a store through *g_453 repoints g_129 and leaves the integer it
   pointed at alone. */
static int32_t ** volatile g_453 = &g_129;
static union U6 g_456 = {0x56F28B30L};
static union U6 *g_457 = (void*)0;



static int64_t  func_1(void);
static int32_t  func_5(uint32_t  p_6, int32_t * p_7, int8_t * p_8);
static const union U5  func_10(uint64_t  p_11, int64_t  p_12, uint8_t  p_13, int32_t * p_14, int32_t * p_15);
static int32_t * func_26(uint16_t * const  p_27, int32_t * const  p_28);
static uint16_t * func_29(uint64_t  p_30, int8_t * p_31, uint16_t * p_32, int32_t  p_33, uint32_t  p_34);
static uint64_t  func_35(int8_t * p_36, int64_t  p_37, const uint32_t  p_38);





/* Drives the whole computation. Its return value is dropped by main, so what counts is the state
   it leaves in the globals. The two labels differ in effect: lbl_418 changes g_3 again before the
   big condition, while lbl_421 repeats the condition, with its calls and stores, on the present
   g_3. */
static int64_t  func_1(void)
{ 
    int32_t *l_2 = &g_3;
    int64_t l_23 = (-9L);
    uint16_t *l_24[3][3] = {{&g_25,&g_25,&g_25},{&g_25,&g_25,&g_25},{&g_25,&g_25,&g_25}};
    int8_t *l_356 = &g_230.f3;
    int16_t **l_383[4] = {&g_205,&g_205,&g_205,&g_205};
    uint16_t l_399 = 0x2A66L;
    int32_t l_445 = 0L;
    int32_t l_446 = 0x90BB2049L;
    uint32_t l_447 = 0xFD147E80L;
    union U6 *l_455 = &g_456;
    union U1 **l_458[2];
    int i, j;
    for (i = 0; i < 2; i++)
        l_458[i] = &g_173;
/* XOR with -4 inverts every bit but the lowest two, so -1 becomes 3. A second pass through this
   label would turn 3 back into -1. */
lbl_418:
    (*l_2) ^= (-4L);
lbl_421:
    /* The arguments are worked out before func_10 starts: g_25 becomes 1 because 0xB2 >= 3, p_11
       comes to 0, and p_12 and p_13 are 3. The result of func_10 is dropped by the comma operator,
       so func_5 gets ~3. Its comparison yields 0 or 1, and masking with 0x8B3160A0, whose lowest
       bit is clear, gives 0 either way. As 0 differs from g_228[3][0].f0 (6) and 3 differs from
       !3, both sides are 0 and the branch is taken. */
    if ((((*l_2) == (!g_3)) == (((func_5((~(func_10((safe_div_func_uint32_t_u_u((((safe_mul_func_uint8_t_u_u((safe_div_func_int8_t_s_s(((!(l_23 == (g_25 = (0xB2L >= g_3)))) == g_3), (*l_2))), 7L)) >= g_3) && g_3), (*l_2))), g_3, g_3, l_2, l_2) , (*l_2))), &g_3, l_356) < g_230.f3) & 0x8B3160A0L) == g_228[3][0].f0)))
    { 
        const volatile union U8 *l_380[3][3] = {{(void*)0,(void*)0,(void*)0},{&g_100,&g_100,&g_100},{(void*)0,(void*)0,(void*)0}};
        const volatile union U8 **l_379[1];
        int i, j;
        for (i = 0; i < 1; i++)
            l_379[i] = &l_380[1][0];
        g_381 = &g_100;
        g_204[0] = l_383[1];
    }
    else
    { 
        int32_t *l_389 = (void*)0;
        int32_t l_398 = 1L;
        /* The condition is a test for equality with 39, tried first with 0, so the body is not
           entered. The store of 0 to g_165 still takes place when control gets here. */
        for (g_165 = 0; (g_165 == 39); ++g_165)
        { 
            uint8_t l_390[4] = {7UL,7UL,7UL,7UL};
            int16_t *l_397 = (void*)0;
            int i;
            for (g_272 = 0; (g_272 == (-28)); g_272 = safe_sub_func_int16_t_s_s(g_272, 1))
            { 
                int32_t *l_388 = &g_80[3];
                (*g_129) = (*g_66);
                l_389 = l_388;
                l_390[1] |= 0x192CDCDDL;
            }
            (*l_2) = (safe_rshift_func_int16_t_s_u(((safe_lshift_func_uint16_t_u_s(((safe_rshift_func_int16_t_s_u((l_397 == l_397), 7)) <= ((&g_246 != &l_23) | (((*g_39) = (l_398 == l_398)) >= l_399))), 5)) != l_390[1]), l_390[2]));
            for (g_25 = 0; (g_25 == 50); g_25 = safe_add_func_int16_t_s_s(g_25, 6))
            { 
                int64_t l_408 = 0x298B2871B6C5BE27LL;
                int32_t l_415 = 0xB8B5C4DCL;
                (*l_2) = (((((safe_div_func_uint64_t_u_u((safe_unary_minus_func_uint16_t_u((g_405 , (safe_mod_func_uint64_t_u_u(l_408, (safe_sub_func_uint32_t_u_u((safe_add_func_int8_t_s_s((g_413 , (*g_39)), ((safe_unary_minus_func_int8_t_s((*g_39))) <= g_62[3]))), 1UL))))))), 2UL)) && g_131.f1) ^ l_415) || l_390[1]) == (-1L));
            }
        }
        /* Starting at 0 and continuing while not 0 ends the loop at its first test. What remains
           is the store, which clears all four bytes of g_108 and so its other members too. */
        for (g_108.f1 = 0; (g_108.f1 != 0); g_108.f1 = safe_add_func_int8_t_s_s(g_108.f1, 2))
        { 
            if (g_70)
                goto lbl_418;
        }
    }
    /* The first test is -12 > 12, which fails, so the loop's lasting effect is g_374.f1 = -12.
       Because the members overlap, g_374.f0 then reads 0xF4, or 244, and both values reach the
       checksum. */
    for (g_374.f1 = (-12); (g_374.f1 > 12); g_374.f1 = safe_add_func_uint16_t_u_u(g_374.f1, 5))
    { 
        union U9 *l_450 = &g_131;
        int32_t l_459 = 0x5BA051EAL;
        int32_t l_460 = 9L;
        union U1 *l_461 = &g_106[2];
        if (l_399)
            goto lbl_421;
        /* As 0 > 15 is false, this comes down to setting g_25 to 0. */
        for (g_25 = 0; (g_25 > 15); g_25 = safe_add_func_uint64_t_u_u(g_25, 3))
        { 
            uint8_t *l_428[4][1];
            int32_t l_441 = (-5L);
            const int32_t l_454 = 0x94549141L;
            int i, j;
            for (i = 0; i < 4; i++)
            {
                for (j = 0; j < 1; j++)
                    l_428[i][j] = &g_182[1];
            }
            /* The complement of 18446744073709551610 in 64 bits is 5, so the assignment keeps bits
               0 and 2 of g_182[1]: 0x7C would become 4. The store happens while the condition is
               being evaluated, whichever branch follows. */
            if ((safe_mul_func_int8_t_s_s((*l_2), (g_426 , (g_182[1] &= (~18446744073709551610UL))))))
            { 
                int32_t *l_429 = &g_70;
                int32_t l_430[1][1];
                int32_t *l_431 = &g_316[0][0].f0;
                int32_t *l_432 = &g_270.f1;
                int32_t *l_433 = &g_3;
                int32_t *l_434 = &g_131.f1;
                int32_t *l_435 = &l_430[0][0];
                int32_t *l_436 = &g_3;
                int32_t *l_437 = &l_430[0][0];
                int32_t *l_438 = &g_270.f1;
                int32_t *l_439 = (void*)0;
                int32_t *l_440 = &g_131.f1;
                int32_t *l_442 = &g_426.f0;
                int32_t *l_443 = &l_430[0][0];
                int32_t *l_444[2];
                int i, j;
                for (i = 0; i < 1; i++)
                {
                    for (j = 0; j < 1; j++)
                        l_430[i][j] = (-1L);
                }
                for (i = 0; i < 2; i++)
                    l_444[i] = &g_426.f0;
                if (g_108.f0)
                    goto lbl_421;
                --l_447;
                (*g_451) = (g_75.f1 , (((g_108 , (l_441 || (*l_2))) && (((g_327 , g_57) , (void*)0) != &g_272)) , l_450));
                if ((*g_66))
                    break;
            }
            else
            { 
                (*g_453) = &g_70;
                if (l_454)
                    break;
            }
            g_457 = l_455;
        }
        l_460 &= ((((0xEF99L | ((g_374.f1 == ((g_172 = (l_458[1] = &g_173)) != (void*)0)) <= g_57.f0)) ^ g_374.f1) == l_459) >= (*l_2));
        l_461 = (g_326[2][3].f3 , ((*g_172) = (*g_172)));
    }
    /* The unsigned 32-bit member is widened to 64 bits by zero extension, so the result cannot be
       negative. */
    return g_456.f1;
}




/* Returns 41362 whatever its arguments are. The lasting effect is on g_131, whose f3 is set to 0
   by the loop header, which clears f0 and f1 with it. */
static int32_t  func_5(uint32_t  p_6, int32_t * p_7, int8_t * p_8)
{ 
    uint64_t l_357[4][1] = {{0xF6AE2B54E87A81C6LL},{18446744073709551613UL},{0xF6AE2B54E87A81C6LL},{18446744073709551613UL}};
    union U9 *l_373 = &g_374;
    uint16_t l_378 = 0xA192L;
    int i, j;
lbl_362:
    /* The label stands after the initialisers, so a jump back to it would go on counting from the
       present value and not from the initial one. */
    ++l_357[3][0];
    /* 0 >= 20 is false, so the body is skipped and g_62, g_80[1] and *p_8 are left alone by this
       function. */
    for (g_131.f3 = 0; (g_131.f3 >= 20); g_131.f3++)
    { 
        uint16_t *l_369 = &g_62[0];
        union U1 **l_371 = &g_173;
        int64_t l_372[3][2] = {{(-1L),(-1L)},{(-1L),(-1L)},{(-1L),(-1L)}};
        int32_t l_375 = 9L;
        int32_t *l_376 = &g_270.f1;
        int32_t *l_377[1];
        int i, j;
        for (i = 0; i < 1; i++)
            l_377[i] = &g_80[3];
        if (g_131.f3)
            goto lbl_362;
        g_80[1] &= (safe_add_func_uint8_t_u_u(((safe_mod_func_int64_t_s_s(((((safe_mul_func_uint16_t_u_u((((*l_369) = 0xA356L) <= (g_228[3][0].f3 != (((p_6 >= ((4UL <= ((g_370 , p_6) ^ 1L)) ^ 253UL)) , &g_173) == l_371))), l_372[1][0])) , g_108) , (void*)0) == l_373), l_372[1][0])) ^ l_375), (*p_8)));
    }
    /* 0xA192 is held in an unsigned 16-bit variable, so widening to int32_t gives 41362 and not a
       negative number. */
    return l_378;
}




/* Repoints g_69 and g_129 through its helpers, then picks a branch by the integer p_15 points at.
   With the arguments func_1 passes (0, 3, 3, &g_3, &g_3) it takes the nonzero branch and returns a
   copy of g_157. The results that last are in the globals, since func_1 drops the returned union. */
static const union U5  func_10(uint64_t  p_11, int64_t  p_12, uint8_t  p_13, int32_t * p_14, int32_t * p_15)
{ 
    int8_t l_46 = (-7L);
    uint16_t *l_103 = &g_62[1];
    int32_t * const l_112 = (void*)0;
    int32_t *l_128 = (void*)0;
    int32_t **l_127[1];
    union U9 *l_156 = &g_131;
    uint16_t l_283 = 65534UL;
    int i;
    for (i = 0; i < 1; i++)
        l_127[i] = &l_128;
/* The calls run from the inside out: func_35 does its work on the globals, func_29 moves g_69 to
   g_80[3] and hands back l_103, and func_26 yields &g_3 for g_129. The last argument of func_35 is
   l_46, since the comma operator drops the shift, so -7 arrives as 0xFFFFFFF9. The order matters
   because func_35 still stores through the old g_69. */
lbl_300:
    g_129 = func_26(func_29(func_35(g_39, (safe_sub_func_int16_t_s_s(p_11, p_13)), ((safe_lshift_func_int8_t_s_s(p_12, (g_45[2][0] , l_46))) , l_46)), &l_46, l_103, l_46, g_3), l_112);
/* A jump here tests *p_15 again without repeating the three calls above, so g_69 and g_129 keep
   their present targets. */
lbl_267:
    if ((*p_15))
    { 
        union U9 * const l_130 = &g_131;
        union U9 *l_133 = &g_131;
        union U9 **l_132 = &l_133;
        int32_t l_134 = 7L;
        int32_t l_137[2];
        uint32_t l_141 = 0x9FA3D070L;
        union U8 *l_148 = &g_65;
        int i;
        for (i = 0; i < 2; i++)
            l_137[i] = 0xA199BFBAL;
        (*l_132) = l_130;
        if (l_134)
        { 
            int32_t l_135 = (-4L);
            int32_t l_136 = 0x5801B7B7L;
            int32_t l_139 = 0x0C9AB25BL;
            int32_t l_140[4][1];
            int i, j;
            for (i = 0; i < 4; i++)
            {
                for (j = 0; j < 1; j++)
                    l_140[i][j] = 0L;
            }
            l_141++;
            /* g_78 runs 8, 12, and so on up to 44, which is ten passes, and is left at 48. The
               comparison in the body sets two pointers to l_148 and then compares l_148 with
               itself, giving a shift count of 0. Each pass therefore stores p_13 unshifted through
               g_69: 3 goes into g_80[3]. */
            for (g_78 = 8; (g_78 <= 45); g_78 = safe_add_func_int8_t_s_s(g_78, 4))
            { 
                union U8 *l_150 = (void*)0;
                union U8 **l_149 = &l_150;
                union U8 *l_152[3];
                union U8 **l_151 = &l_152[2];
                int i;
                for (i = 0; i < 3; i++)
                    l_152[i] = &g_65;
                (*g_69) = (safe_rshift_func_int8_t_s_u(p_13, (l_148 != ((*l_151) = ((*l_149) = l_148)))));
            }
            /* The body ends in a return, so at most one pass is made. Setting f2 to 0 first is
               what lasts: it clears the whole of g_108, and main later hashes g_108.f0 as 0. */
            for (g_108.f2 = 0; (g_108.f2 < 38); g_108.f2 = safe_add_func_uint32_t_u_u(g_108.f2, 2))
            { 
                uint32_t l_155 = 0xBB47FFCAL;
                l_155 &= (*g_129);
                (*l_132) = l_156;
                return g_157;
            }
        }
        else
        { 
            uint32_t l_158 = 0x26D30E98L;
            (*g_69) &= l_158;
        }
    }
    else
    { 
        uint32_t l_159 = 0UL;
        uint32_t *l_164[1][2];
        int32_t l_166 = (-6L);
        int32_t l_167[1][1];
        union U1 **l_175 = &g_173;
        int16_t l_185[4];
        int32_t **l_187[1][3];
        union U8 *l_229 = &g_230;
        int8_t *l_263 = &g_230.f3;
        int i, j;
        for (i = 0; i < 1; i++)
        {
            for (j = 0; j < 2; j++)
                l_164[i][j] = &g_165;
        }
        for (i = 0; i < 1; i++)
        {
            for (j = 0; j < 1; j++)
                l_167[i][j] = 1L;
        }
        for (i = 0; i < 4; i++)
            l_185[i] = 0xE3E1L;
        for (i = 0; i < 1; i++)
        {
            for (j = 0; j < 3; j++)
                l_187[i][j] = &g_129;
        }
/* Coming back to this label decrements l_159 again without resetting it. On the first visit it
   goes from 0 to 4294967295, as unsigned arithmetic wraps. */
lbl_247:
        --l_159;
        /* The divisor is the 1L after the comma, so the quotient is simply g_165 after its
           decrement. The left side is 0 or 1, so with g_165 going from 6 to 5 the test holds. The
           condition also clears l_175, and each evaluation takes one more from g_165. */
        if (((l_159 != (*g_69)) < (safe_div_func_uint32_t_u_u((--g_165), (((safe_mod_func_int8_t_s_s(((g_172 = g_172) != (l_175 = (void*)0)), (safe_add_func_int16_t_s_s((p_12 > 0x4C9E74196F249C78LL), l_167[0][0])))) >= (*p_15)) , 1L)))))
        { 
            int16_t *l_178[2][4];
            uint8_t *l_180 = (void*)0;
            uint8_t *l_181 = &g_182[1];
            const int32_t l_186 = (-8L);
            uint64_t *l_194 = &g_78;
            int32_t l_199 = 0L;
            uint16_t l_244 = 65535UL;
            int i, j;
            for (i = 0; i < 2; i++)
            {
                for (j = 0; j < 4; j++)
                    l_178[i][j] = (void*)0;
            }
            g_80[3] ^= (((g_56 = l_166) < (((g_157 , (((*l_181) |= (!p_13)) ^ ((safe_rshift_func_uint8_t_u_u((p_12 < (g_138 < g_106[1].f1)), l_185[2])) | p_12))) || l_186) & g_65.f1)) ^ l_159);
            /* One pass is made, with g_56 at 0; the decrement to -1 then ends the loop. The index
               g_56 + 2 is therefore 2, within the four elements of l_185. */
            for (g_56 = 0; (g_56 >= 0); g_56 -= 1)
            { 
                int i;
                l_167[0][0] = 0xB8976AF4L;
                l_187[0][1] = &p_15;
                if (l_185[(g_56 + 2)])
                    continue;
            }
            /* What lasts here are the side effects: g_78 is set to its maximum, and g_138 and
               l_199 are updated. The comma operator then leaves the comparison of &l_156 with
               g_200, two different addresses, so the division has 0 on top. OR with -2 gives -2,
               which stays nonzero under a right shift, and the first branch is taken. */
            if ((safe_rshift_func_int8_t_s_s(((-2L) | (safe_div_func_int8_t_s_s((((((*l_194) = 18446744073709551615UL) <= ((safe_mod_func_int32_t_s_s((l_199 = (safe_rshift_func_uint16_t_u_s((1UL > (g_108 , (g_138 ^= g_165))), 1))), (*g_129))) != g_62[3])) , &l_156) == g_200), p_13))), p_11)))
            { 
                int16_t l_216 = 0xC9A6L;
                union U8 **l_225 = (void*)0;
                union U8 *l_227 = &g_228[3][0];
                union U8 **l_226 = &l_227;
                uint64_t l_231 = 0x533F8854D64D8A8CLL;
                int64_t *l_245 = &g_246;
                l_216 = (safe_mod_func_int32_t_s_s(((g_204[2] = (void*)0) == &g_205), (safe_add_func_uint64_t_u_u((safe_lshift_func_int16_t_s_s((((safe_mod_func_int16_t_s_s((((*l_181) &= g_165) < (safe_rshift_func_uint8_t_u_u(0xDCL, 6))), (safe_rshift_func_uint16_t_u_u(((p_12 == p_12) | p_11), 0)))) & p_13) == 0x8088E2FDL), 15)), g_56))));
                l_199 = (safe_div_func_uint8_t_u_u(g_174[0][0].f0, (((*g_39) &= ((safe_sub_func_uint32_t_u_u((l_231 = (safe_add_func_uint64_t_u_u((safe_lshift_func_int16_t_s_s((g_65 , 0xA80EL), (((*l_226) = (void*)0) != l_229))), 0x02F4F0B71648138FLL))), 0x9E4BBC02L)) || p_13)) , l_186)));
                (*g_66) = (g_131.f0 && (((*l_245) = (safe_div_func_uint32_t_u_u((g_230.f1 > (safe_mul_func_int8_t_s_s((*g_39), l_199))), (safe_rshift_func_int16_t_s_s(((safe_mul_func_int8_t_s_s((safe_lshift_func_uint16_t_u_u(((safe_add_func_uint32_t_u_u((l_244 == l_186), 4294967295UL)) == g_174[0][0].f1), 10)), (*g_39))) || p_12), 15))))) != p_12));
                (*g_66) = l_231;
            }
            else
            { 
                if (g_78)
                    goto lbl_247;
            }
        }
        else
        { 
            uint32_t l_252 = 4294967291UL;
            uint8_t *l_256 = &g_182[0];
            int32_t l_258 = 0x5AD5DDD9L;
            /* Both ends are included, so p_12 takes the six values from -19 to -14. It is the
               function's own parameter, and it holds -13 afterwards. */
            for (p_12 = (-19); (p_12 <= (-14)); p_12++)
            { 
                int32_t l_253 = 1L;
                int16_t *l_254 = (void*)0;
                int16_t *l_255 = &l_185[0];
                int16_t *l_257 = &g_56;
                (*g_69) &= (*p_15);
                (*g_69) = (safe_add_func_uint64_t_u_u((((l_252 <= ((*l_255) = l_253)) ^ ((*l_257) = (l_256 == &g_182[1]))) == 0L), g_182[0]));
                (*g_66) = (l_258 &= ((l_254 = &l_185[3]) == (void*)0));
            }
            /* Overwrites the three elements of g_106 with a copy of tmp. The index is itself a
               member of the global g_131, so the loop also changes what g_131.f0 and f3 read and
               leaves f1 at 3. */
            for (g_131.f1 = 0; g_131.f1 < 3; g_131.f1 += 1)
            {
                union U1 tmp = {0x1BCEL};
                g_106[g_131.f1] = tmp;
            }
        }
        /* f2 is unsigned and 64 bits wide, so -20 is stored as 2^64 - 20. That is not below 30,
           and the body is skipped; g_131.f2 keeps the large value. */
        for (g_131.f2 = (-20); (g_131.f2 < 30); g_131.f2 = safe_add_func_uint64_t_u_u(g_131.f2, 9))
        { 
            uint64_t *l_261 = &g_78;
            int32_t l_262 = 0x8A12A88CL;
            int8_t *l_265 = &g_228[3][0].f3;
            l_262 = (p_12 & ((*l_261) = p_11));
            (*g_66) = ((((p_11 <= 253UL) && (*g_66)) , p_11) & ((((l_263 != l_263) , g_264) == p_14) , g_230.f1));
            if (p_13)
                goto lbl_267;
            g_129 = func_26(&g_62[1], func_26(&g_62[0], func_26(func_29(g_75.f1, l_265, &g_62[1], p_13, l_262), &g_3)));
            (*g_69) = (*p_15);
        }
        return g_266;
    }
    /* 19 >= 27 is false at the first test, so the header does no more than set g_56 to 19. */
    for (g_56 = 19; (g_56 >= 27); g_56++)
    { 
        int32_t *l_271 = &g_272;
        union U4 **l_273 = &g_81;
        int16_t *l_281 = &g_106[1].f0;
        uint64_t *l_284 = (void*)0;
        int8_t *l_285 = &g_228[3][0].f3;
        int16_t *l_286 = &g_108.f0;
        int64_t *l_287 = &g_246;
        int32_t l_288[3][4] = {{0x7DBA10B8L,0x7DBA10B8L,0x7DBA10B8L,0x7DBA10B8L},{0x7DBA10B8L,0x7DBA10B8L,0x7DBA10B8L,0x7DBA10B8L},{0x7DBA10B8L,0x7DBA10B8L,0x7DBA10B8L,0x7DBA10B8L}};
        uint16_t l_343 = 65535UL;
        int i, j;
        if ((*g_129))
            break;
        (*l_273) = (((*l_271) &= (((g_108 , g_157) , (*l_156)) , ((((((249UL == (g_270 , 0xC1L)) ^ p_13) == (*g_39)) == p_12) == g_70) & g_80[3]))) , (void*)0);
        if ((((*l_287) = ((safe_add_func_uint64_t_u_u((safe_mod_func_int32_t_s_s((g_131.f1 = ((g_278[0] , ((g_279 , ((g_280[1] , (l_281 != (l_286 = func_29((((~((g_270.f2 = ((l_283 , p_13) && 9L)) & p_12)) , (void*)0) != (void*)0), l_285, l_281, p_13, g_40)))) != g_80[3])) , p_12)) & 0x2A37L)), (*g_129))), g_80[3])) | 0UL)) ^ l_288[2][2]))
        { 
            int64_t l_299 = 7L;
            union U8 **l_318 = (void*)0;
            int32_t *l_319 = (void*)0;
            l_288[0][2] ^= ((*g_69) = (*p_14));
            for (g_70 = 0; (g_70 <= 0); g_70 += 1)
            { 
                union U4 * const l_296 = (void*)0;
                union U4 * const *l_295 = &l_296;
                int32_t l_298 = 0xBBB62DD9L;
                (*g_66) = (l_299 |= (l_288[2][2] = ((safe_mod_func_int32_t_s_s((((safe_sub_func_int32_t_s_s((((safe_add_func_uint64_t_u_u(((l_295 = &g_81) != (g_297 , l_273)), l_288[2][2])) , p_11) > 0x365DECADL), l_298)) ^ l_288[2][2]) > p_12), 0xEC75080DL)) && 0x24L)));
                l_298 ^= ((*g_69) = (*g_69));
                if (g_65.f0)
                    goto lbl_267;
                if (p_12)
                    goto lbl_300;
            }
            /* Dividing by 1 changes nothing, but the helper takes 16-bit operands, so the test
               looks at the low 16 bits of p_12. A value such as 65536 counts as zero here. */
            if ((safe_div_func_uint16_t_u_u(p_12, 1UL)))
            { 
                union U4 *l_310 = (void*)0;
                int32_t l_311 = 0L;
                (*g_66) = (((safe_mul_func_int8_t_s_s(0L, ((*p_14) & ((safe_lshift_func_int16_t_s_u((g_57 , (safe_add_func_int8_t_s_s((l_299 <= (g_309[0][0] , l_299)), l_299))), p_11)) || g_228[3][0].f0)))) || p_12) | (*p_14));
                (*l_273) = l_310;
                if (l_311)
                    break;
                l_311 = (*g_129);
            }
            else
            { 
                uint64_t *l_317 = &g_78;
                g_80[2] &= (safe_mul_func_int8_t_s_s((safe_lshift_func_int8_t_s_u(((((g_316[0][0] , ((void*)0 != &g_70)) < (((*l_317) |= g_165) >= (-10L))) == p_11) < l_299), p_11)), l_288[2][2]));
            }
            if (((*g_69) = ((0x4C76C5F1L | l_299) != ((l_318 = l_318) == (void*)0))))
            { 
                p_14 = (l_319 = p_15);
                g_316[0][0].f0 &= (g_320 , (((+(l_288[2][2] < (g_182[1] = (safe_add_func_int8_t_s_s((safe_div_func_int32_t_s_s((g_326[2][3] , 0xB3F7846BL), 0x777C8E46L)), 9UL))))) , 0x933132CEL) != 0xF1865815L));
            }
            else
            { 
                return g_327;
            }
        }
        else
        { 
            uint32_t l_328 = 0x62AB6F65L;
            const uint32_t l_344 = 18446744073709551608UL;
            union U9 * const l_353 = &g_131;
            l_328 |= (*p_14);
            g_70 &= ((safe_div_func_uint64_t_u_u((g_57.f0 >= (safe_add_func_int32_t_s_s(((0x0265L ^ (((l_343 = (((safe_lshift_func_int16_t_s_s((safe_div_func_uint16_t_u_u(((safe_div_func_int64_t_s_s(((safe_mod_func_uint16_t_u_u((((safe_sub_func_uint16_t_u_u(p_12, p_12)) <= 0L) >= 1UL), p_12)) | 18446744073709551615UL), l_328)) & g_182[1]), p_11)), p_11)) == (*p_14)) <= p_11)) || (*p_14)) , p_11)) , 0x28C9857AL), l_288[2][2]))), l_344)) || p_11);
            for (g_70 = 0; (g_70 < 17); ++g_70)
            { 
                uint8_t *l_354 = &g_182[1];
                int16_t l_355 = 0x6BF1L;
                l_288[2][3] ^= (safe_rshift_func_uint8_t_u_s((safe_mul_func_int8_t_s_s(((1UL >= (((g_266 , ((l_353 == (*g_200)) == (((*l_354) = 3UL) < 0xD7L))) < p_13) > g_62[3])) && 0xCEL), l_328)), (*g_39)));
                if ((*g_66))
                    continue;
                if (l_355)
                    break;
            }
        }
    }
    return g_266;
}




/* Returns &g_3 for any arguments and reads neither of them. Everything else it touches is local,
   so nested calls, as in func_10, have no effect beyond evaluating their arguments. */
static int32_t * func_26(uint16_t * const  p_27, int32_t * const  p_28)
{ 
    int32_t *l_113 = (void*)0;
    int32_t *l_114 = (void*)0;
    int32_t l_115 = 0xE1F69F93L;
    int32_t *l_116 = (void*)0;
    int32_t *l_117 = &g_80[3];
    int32_t *l_118 = (void*)0;
    int32_t *l_119 = (void*)0;
    int32_t *l_120 = &g_80[0];
    int32_t *l_121[1];
    int16_t l_122 = 0L;
    int16_t l_123[4] = {0xE44BL,0xE44BL,0xE44BL,0xE44BL};
    uint16_t l_124 = 0x25BEL;
    int i;
    for (i = 0; i < 1; i++)
        l_121[i] = (void*)0;
    ++l_124;
    return &g_3;
}




/* Its lasting effect is to point g_69 at g_80[3]; l_104 and l_110 lead to local pointers, so
   stores through them vanish on return. The result is p_32 unchanged, which lets the call sit
   inside another call's argument list. */
static uint16_t * func_29(uint64_t  p_30, int8_t * p_31, uint16_t * p_32, int32_t  p_33, uint32_t  p_34)
{ 
    union U1 *l_105 = &g_106[1];
    union U1 **l_104 = &l_105;
    int32_t * volatile *l_107 = &g_69;
    int32_t **l_109 = (void*)0;
    int32_t *l_111 = &g_80[3];
    int32_t **l_110 = &l_111;
    (*l_104) = (void*)0;
    l_107 = &g_69;
    (*l_107) = (g_108 , ((*l_110) = &g_80[3]));
    return p_32;
}




/* Returns p_38 widened to 64 bits on the path func_1 leads to, after changing g_25, g_56, g_70,
   g_78 and g_80[3]. It depends on g_69 as it stands on entry, and so on whether func_29 has run
   before. */
static uint64_t  func_35(int8_t * p_36, int64_t  p_37, const uint32_t  p_38)
{ 
    uint8_t l_60 = 6UL;
    int16_t *l_98 = &g_56;
    int16_t **l_99 = &l_98;
    int16_t *l_101 = &g_56;
    int32_t *l_102[3][1];
    int i, j;
    for (i = 0; i < 3; i++)
    {
        for (j = 0; j < 1; j++)
            l_102[i][j] = &g_80[0];
    }
    /* The incoming p_37 is overwritten, so the caller's value has no influence. The unsigned
       subtraction wraps and converts back, giving -1, -8 and then -15, which ends the loop after
       two passes. The test is for inequality, so the step has to land on -15 exactly. */
    for (p_37 = (-1); (p_37 != (-15)); p_37 = safe_sub_func_uint64_t_u_u(p_37, 7))
    { 
        int8_t l_51[4] = {0x04L,0x04L,0x04L,0x04L};
        uint16_t *l_52 = &g_25;
        int16_t *l_55 = &g_56;
        const int32_t *l_76 = &g_65.f1;
        union U8 *l_95 = &g_65;
        int i;
        /* Evaluating this adds 1 to g_25 and stores the low 16 bits of p_38 in g_56. On the first
           pass g_25 becomes 2 and g_56 becomes -7; they differ, so 1 - 1 = 0 selects the else
           branch. */
        if ((safe_sub_func_int32_t_s_s(((void*)0 != &g_3), ((++(*l_52)) != ((*l_55) = p_38)))))
        { 
            uint16_t *l_61[4][3] = {{&g_62[1],&g_62[1],&g_62[1]},{&g_62[1],(void*)0,&g_62[1]},{&g_62[1],&g_62[1],&g_62[1]},{&g_62[1],(void*)0,&g_62[1]}};
            int32_t l_63 = (-1L);
            union U8 *l_64 = &g_65;
            int i, j;
            if (((g_57 , 0xAB10E3A113D7AFF7LL) > (0xCC37069E5F9C6A00LL & (safe_mul_func_int16_t_s_s(((((((l_63 = (l_60 , ((*l_52) = g_56))) < (-1L)) ^ l_60) ^ g_45[2][0].f1) & p_37) , l_60), p_37)))))
            { 
                if (g_40)
                    break;
            }
            else
            { 
                l_64 = l_64;
                (*g_66) = g_45[2][0].f0;
                if ((*g_66))
                    break;
                /* Leaves the function early with 4, skipping the final update of g_80[3]. */
                return l_51[3];
            }
            if (l_63)
                break;
        }
        else
        { 
            int64_t l_86[2][1];
            union U8 *l_93 = &g_65;
            int i, j;
            for (i = 0; i < 2; i++)
            {
                for (j = 0; j < 1; j++)
                    l_86[i][j] = 0x19957B093197C824LL;
            }
            (*g_69) &= (~((void*)0 != &g_56));
            /* g_70 is both the counter and the index into g_62, so it has to stay between 3 and 0
               in the body; it is left at -1. Each pass sets g_78 to 1 and flips the low bit of
               g_80[3], which the last store then overwrites with 0, because the large constant in
               l_86 is not <= a value of 0 or 1. */
            for (g_70 = 3; (g_70 >= 0); g_70 -= 1)
            { 
                int32_t *l_73 = (void*)0;
                int32_t **l_74 = &l_73;
                uint64_t *l_77 = &g_78;
                int32_t *l_79 = &g_80[3];
                union U4 **l_82 = (void*)0;
                union U4 **l_83 = (void*)0;
                union U4 **l_84 = (void*)0;
                union U8 **l_96[4];
                int32_t l_97 = 0L;
                int i;
                for (i = 0; i < 4; i++)
                    l_96[i] = &l_95;
                (*l_79) ^= (((safe_div_func_uint64_t_u_u(((*l_77) = (((*l_74) = l_73) != (g_75 , l_76))), g_62[g_70])) == ((*g_39) != (*p_36))) < p_38);
                (*g_85) = g_81;
                (*l_79) = (l_86[1][0] <= ((safe_div_func_int16_t_s_s((safe_mod_func_int16_t_s_s(l_86[1][0], (safe_rshift_func_int16_t_s_u((l_93 != (l_95 = (g_94 , l_95))), 15)))), l_60)) && 3L));
                if (l_97)
                    break;
            }
        }
    }
    /* Both pointers hold &g_56, so the comparison gives 1 and sets the lowest bit: g_80[3] goes
       from 0 to 1. Reading g_100 through the comma operator does not alter the result. */
    g_80[3] |= (((*l_99) = l_98) == (g_100 , l_101));
    return p_38;
}





/* Runs the computation once, then feeds the globals to the CRC in a fixed order. Each value is
   hashed on top of the ones before it, so adding, dropping or moving a line changes the final
   number. Pointers are left out throughout, as addresses differ from one build to another. */
int main (int argc, char* argv[])
{
    int i, j;
    int print_hash_value = 0;
    /* Exactly one argument, the string "1", turns on a printed checksum after each value, which
       helps to find the first global where two builds disagree. The checksum itself is the same
       either way. */
    if (argc == 2 && strcmp(argv[1], "1") == 0) print_hash_value = 1;
    platform_main_begin();
    /* Has to come before the first hash, since a table-driven CRC needs its table by then; with
       the bitwise one the call does nothing. */
    crc32_gentab();
    func_1();
    /* The value is converted to the wide type of the CRC helper, so a signed negative is
       sign-extended and hashes differently from the unsigned number with the same low bits. The
       name has to be a string literal, because the flash variant of the macro wraps it in PSTR. */
    transparent_crc(g_3, "g_3", print_hash_value);
    transparent_crc(g_25, "g_25", print_hash_value);
    transparent_crc(g_40, "g_40", print_hash_value);
    /* The bounds repeat the dimensions of g_45 and have to change with them. The printed name
       contains the letters i and j as they stand, so the index line after it tells the elements
       apart. */
    for (i = 0; i < 3; i++)
    {
        for (j = 0; j < 1; j++)
        {
            transparent_crc(g_45[i][j].f0, "g_45[i][j].f0", print_hash_value);
            transparent_crc(g_45[i][j].f1, "g_45[i][j].f1", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    transparent_crc(g_56, "g_56", print_hash_value);
    transparent_crc(g_57.f0, "g_57.f0", print_hash_value);
    for (i = 0; i < 4; i++)
    {
        transparent_crc(g_62[i], "g_62[i]", print_hash_value);
        if (print_hash_value) printf("index = [%d]\n", i);

    }
    /* f2 is passed over because it is a pointer; the other three members show the same bytes as an
       unsigned, a signed and a one-byte value. */
    transparent_crc(g_65.f0, "g_65.f0", print_hash_value);
    transparent_crc(g_65.f1, "g_65.f1", print_hash_value);
    transparent_crc(g_65.f3, "g_65.f3", print_hash_value);
    transparent_crc(g_67, "g_67", print_hash_value);
    transparent_crc(g_70, "g_70", print_hash_value);
    transparent_crc(g_75.f0, "g_75.f0", print_hash_value);
    transparent_crc(g_75.f1, "g_75.f1", print_hash_value);
    /* Holds 48 here, the value that ended the loop in func_10. */
    transparent_crc(g_78, "g_78", print_hash_value);
    /* Element 3 is the one the computation changes, through g_69 and l_79; it ends as 3, while the
       other three keep their initial value. */
    for (i = 0; i < 4; i++)
    {
        transparent_crc(g_80[i], "g_80[i]", print_hash_value);
        if (print_hash_value) printf("index = [%d]\n", i);

    }
    transparent_crc(g_94.f0, "g_94.f0", print_hash_value);
    transparent_crc(g_100.f0, "g_100.f0", print_hash_value);
    transparent_crc(g_100.f1, "g_100.f1", print_hash_value);
    transparent_crc(g_100.f3, "g_100.f3", print_hash_value);
    for (i = 0; i < 3; i++)
    {
        transparent_crc(g_106[i].f0, "g_106[i].f0", print_hash_value);
        transparent_crc(g_106[i].f1, "g_106[i].f1", print_hash_value);
        if (print_hash_value) printf("index = [%d]\n", i);

    }
    transparent_crc(g_108.f0, "g_108.f0", print_hash_value);
    /* The three members read 0 after the store in func_5. f2 is not hashed: its upper four bytes
       lie outside that store. */
    transparent_crc(g_131.f0, "g_131.f0", print_hash_value);
    transparent_crc(g_131.f1, "g_131.f1", print_hash_value);
    transparent_crc(g_131.f3, "g_131.f3", print_hash_value);
    transparent_crc(g_138, "g_138", print_hash_value);
    transparent_crc(g_157.f0, "g_157.f0", print_hash_value);
    transparent_crc(g_165, "g_165", print_hash_value);
    for (i = 0; i < 2; i++)
    {
        for (j = 0; j < 1; j++)
        {
            transparent_crc(g_174[i][j].f0, "g_174[i][j].f0", print_hash_value);
            transparent_crc(g_174[i][j].f1, "g_174[i][j].f1", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    for (i = 0; i < 2; i++)
    {
        transparent_crc(g_182[i], "g_182[i]", print_hash_value);
        if (print_hash_value) printf("index = [%d]\n", i);

    }
    for (i = 0; i < 4; i++)
    {
        for (j = 0; j < 4; j++)
        {
            transparent_crc(g_228[i][j].f0, "g_228[i][j].f0", print_hash_value);
            transparent_crc(g_228[i][j].f1, "g_228[i][j].f1", print_hash_value);
            transparent_crc(g_228[i][j].f3, "g_228[i][j].f3", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    transparent_crc(g_230.f0, "g_230.f0", print_hash_value);
    transparent_crc(g_230.f1, "g_230.f1", print_hash_value);
    transparent_crc(g_230.f3, "g_230.f3", print_hash_value);
    transparent_crc(g_246, "g_246", print_hash_value);
    transparent_crc(g_266.f0, "g_266.f0", print_hash_value);
    transparent_crc(g_270.f0, "g_270.f0", print_hash_value);
    transparent_crc(g_272, "g_272", print_hash_value);
    for (i = 0; i < 1; i++)
    {
        transparent_crc(g_278[i].f0, "g_278[i].f0", print_hash_value);
        transparent_crc(g_278[i].f1, "g_278[i].f1", print_hash_value);
        if (print_hash_value) printf("index = [%d]\n", i);

    }
    for (i = 0; i < 3; i++)
    {
        for (j = 0; j < 1; j++)
        {
            transparent_crc(g_309[i][j].f0, "g_309[i][j].f0", print_hash_value);
            transparent_crc(g_309[i][j].f1, "g_309[i][j].f1", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    for (i = 0; i < 2; i++)
    {
        for (j = 0; j < 1; j++)
        {
            transparent_crc(g_316[i][j].f0, "g_316[i][j].f0", print_hash_value);
            transparent_crc(g_316[i][j].f1, "g_316[i][j].f1", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    for (i = 0; i < 4; i++)
    {
        for (j = 0; j < 4; j++)
        {
            transparent_crc(g_326[i][j].f0, "g_326[i][j].f0", print_hash_value);
            transparent_crc(g_326[i][j].f1, "g_326[i][j].f1", print_hash_value);
            transparent_crc(g_326[i][j].f3, "g_326[i][j].f3", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    transparent_crc(g_327.f0, "g_327.f0", print_hash_value);
    transparent_crc(g_370.f0, "g_370.f0", print_hash_value);
    transparent_crc(g_370.f1, "g_370.f1", print_hash_value);
    transparent_crc(g_370.f3, "g_370.f3", print_hash_value);
    /* One store of -12 shows up in all three values: 244 in the unsigned byte f0, and -12 in f1
       and f3. */
    transparent_crc(g_374.f0, "g_374.f0", print_hash_value);
    transparent_crc(g_374.f1, "g_374.f1", print_hash_value);
    transparent_crc(g_374.f3, "g_374.f3", print_hash_value);
    transparent_crc(g_382.f0, "g_382.f0", print_hash_value);
    transparent_crc(g_382.f1, "g_382.f1", print_hash_value);
    transparent_crc(g_382.f3, "g_382.f3", print_hash_value);
    transparent_crc(g_405.f0, "g_405.f0", print_hash_value);
    transparent_crc(g_413.f0, "g_413.f0", print_hash_value);
    transparent_crc(g_413.f1, "g_413.f1", print_hash_value);
    transparent_crc(g_426.f0, "g_426.f0", print_hash_value);
    transparent_crc(g_426.f1, "g_426.f1", print_hash_value);
    transparent_crc(g_456.f0, "g_456.f0", print_hash_value);
    transparent_crc(g_456.f1, "g_456.f1", print_hash_value);
    /* The CRC starts from all ones and is inverted at the end. The inversion is applied to a copy,
       as in the printed intermediate values, so the running state is not disturbed and the last
       intermediate checksum equals this one. */
    platform_main_end(crc32_context ^ 0xFFFFFFFFUL, print_hash_value);
    return 0;
}

/************************ statistics *************************
XXX max struct depth: 0
breakdown:
   depth: 0, occurrence: 129
XXX total union variables: 22

XXX non-zero bitfields defined in structs: 1
XXX zero bitfields defined in structs: 0
XXX const bitfields defined in structs: 0
XXX volatile bitfields defined in structs: 1
XXX structs with bitfields in the program: 1
breakdown:
   indirect level: 0, occurrence: 1
XXX full-bitfields structs in the program: 0
breakdown:
XXX times a bitfields struct's address is taken: 0
XXX times a bitfields struct on LHS: 0
XXX times a bitfields struct on RHS: 3
XXX times a single bitfield on LHS: 0
XXX times a single bitfield on RHS: 0

XXX max expression depth: 26
breakdown:
   depth: 1, occurrence: 124
   depth: 2, occurrence: 22
   depth: 3, occurrence: 3
   depth: 4, occurrence: 3
   depth: 5, occurrence: 1
   depth: 6, occurrence: 2
   depth: 8, occurrence: 1
   depth: 9, occurrence: 5
   depth: 10, occurrence: 2
   depth: 11, occurrence: 1
   depth: 12, occurrence: 5
   depth: 13, occurrence: 4
   depth: 14, occurrence: 2
   depth: 15, occurrence: 3
   depth: 18, occurrence: 1
   depth: 21, occurrence: 1
   depth: 24, occurrence: 1
   depth: 26, occurrence: 1

XXX total number of pointers: 153

XXX times a variable address is taken: 130
XXX times a pointer is dereferenced on RHS: 41
breakdown:
   depth: 1, occurrence: 41
XXX times a pointer is dereferenced on LHS: 56
breakdown:
   depth: 1, occurrence: 56
XXX times a pointer is compared with null: 3
XXX times a pointer is compared with address of another variable: 2
XXX times a pointer is compared with another pointer: 3
XXX times a pointer is qualified to be dereferenced: 1534

XXX max dereference level: 2
breakdown:
   level: 0, occurrence: 0
   level: 1, occurrence: 402
   level: 2, occurrence: 5
XXX number of pointers point to pointers: 31
XXX number of pointers point to scalars: 96
XXX number of pointers point to structs: 0
XXX percent of pointers has null in alias set: 27.5
XXX average alias set size: 1.14

XXX times a non-volatile is read: 311
XXX times a non-volatile is write: 162
XXX times a volatile is read: 37
XXX    times read thru a pointer: 5
XXX times a volatile is write: 27
XXX    times written thru a pointer: 8
XXX times a volatile is available for access: 1.12e+03
XXX percentage of non-volatile access: 88.1

XXX forward jumps: 1
XXX backward jumps: 7

XXX stmts: 120
XXX max block depth: 3
breakdown:
   depth: 0, occurrence: 20
   depth: 1, occurrence: 20
   depth: 2, occurrence: 31
   depth: 3, occurrence: 49

XXX percentage a fresh-made variable is used: 18.6
XXX percentage an existing variable is used: 81.4
FYI: the random generator makes assumptions about the integer size. See platform.info for more details.
********************* end of statistics **********************/

