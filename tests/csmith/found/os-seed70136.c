/*
 * This is a RANDOMLY GENERATED PROGRAM.
 *
 * Generator: csmith 2.3.0
 * Git version: 30dccd7
 * Options:   --seed 70136 --max-funcs 6 --max-block-depth 3 --max-block-size 4 --max-expr-complexity 6 --max-array-dim 2 --max-array-len-per-dim 4 --max-struct-fields 5 --max-union-fields 4 --max-pointer-depth 2 --no-packed-struct --quiet -o program.c
 * Seed:      70136
 */

#include "csmith.h"


/* Runs a fixed computation over file-scope variables and folds their final values into one CRC-32,
   so a build that computes a hashed value differently shows up as a different checksum. main calls
   func_1, which calls func_2; func_2 calls func_16 in a loop, and func_16 feeds func_23's result
   to func_18. The functions communicate mostly through the globals, which are also reached through
   other globals that point at them, so a store through a pointer can change a value read by name a
   line later. Arithmetic goes through Csmith's safe_ helpers, which give a defined result where
   plain C would not. Hashing must come after func_1, and its order is part of the checksum. */
static long __undefined;



static volatile uint64_t g_7[1] = {1UL};
/* Constants above 0x7FFFFFFF wrap to negative values when stored in int32_t: 0xA924C000 becomes
   -1457209344. */
static volatile int32_t g_8[4][2] = {{1L,1L},{0xA924C000L,1L},{1L,0xA924C000L},{1L,1L}};
static volatile int32_t g_9 = 0xC3C39BA0L;
static volatile int32_t g_10 = 0x97963BA2L;
static volatile int32_t g_11 = 0x5AE649F6L;
static volatile int32_t g_12 = 0x0D461E3FL;
static int32_t g_13 = 0xEB4C8F0DL;
static int8_t g_37 = (-1L);
static int32_t g_43 = 0x17B4D2C2L;
/* Starts as all zeros and is filled with one nonzero value by func_2. Several branches in func_2
   and func_1 depend on whether that has happened yet. */
static uint64_t g_47[4][4] = {{0UL,0UL,0UL,0UL},{0UL,0UL,0UL,0UL},{0UL,0UL,0UL,0UL},{0UL,0UL,0UL,0UL}};
/* Points at g_13 while func_16 and func_18 run; func_2 later aims it at a local through g_664, and
   func_1 sets it to null. */
static int32_t *g_51 = &g_13;
static int32_t ** volatile g_50[2] = {&g_51,&g_51};
/* Alias of one element of g_47, so *g_58 reads 0 until func_2 fills that array. */
static uint64_t *g_58 = &g_47[0][1];
static uint32_t g_62 = 0xF24264A3L;
static int16_t g_67 = 0x7C03L;
static uint8_t g_68 = 1UL;
static int32_t g_78 = 0xB934CEB0L;
static int64_t g_92 = (-4L);
static uint16_t g_106 = 1UL;
static int32_t *g_174 = (void*)0;
static int32_t ** volatile g_173[4] = {&g_174,&g_174,&g_174,&g_174};
static int32_t ** volatile g_175[2][4] = {{(void*)0,(void*)0,(void*)0,(void*)0},{(void*)0,&g_174,&g_174,(void*)0}};
static int8_t g_230 = 5L;
static volatile uint16_t g_360[2] = {65535UL,65535UL};
static uint32_t g_376 = 4294967295UL;
static uint32_t g_381 = 0x5EA165C4L;
static uint16_t g_413 = 65535UL;
static int32_t g_454 = (-1L);
/* The pointer itself is volatile, not the int32_t behind it: each use of g_453 reloads the
   address, while g_454 is an ordinary variable. Stores through *g_453 are how func_18 and func_1
   change g_454. */
static int32_t * volatile g_453 = &g_454;
static int32_t *g_474[3][2] = {{&g_78,&g_78},{&g_78,&g_78},{&g_78,&g_78}};
static int32_t **g_473 = &g_474[0][1];
/* Holds the address of g_174, as do g_681 and g_765, so a store through any of the three replaces
   the same pointer. */
static int32_t ** volatile g_502 = &g_174;
/* Second route to g_51: assigning *g_664 changes where later *g_51 accesses go. */
static int32_t ** volatile g_664 = &g_51;
static int32_t ** volatile g_681 = &g_174;
static const int32_t g_683[1] = {(-7L)};
static uint32_t * volatile g_691 = (void*)0;
static uint32_t * const  volatile *g_690[3] = {&g_691,&g_691,&g_691};
static int32_t ** volatile g_763[4] = {&g_174,&g_174,&g_174,&g_174};
static int32_t ** volatile g_765 = &g_174;
static int32_t *g_766 = (void*)0;
/* The 64-bit constant is cut to 32 bits here, giving 4294967295, while g_783 below keeps all 64
   bits of the same constant. */
static uint32_t g_774 = 18446744073709551615UL;
static uint64_t g_783 = 18446744073709551615UL;
static uint64_t g_785 = 0x4AE6B460BF0BBB11LL;
static int32_t * volatile g_786 = (void*)0;
static uint64_t g_823 = 0xD8F698E28B7EE4F6LL;
static int64_t g_874 = 0L;



static uint16_t  func_1(void);
static int32_t  func_2(uint16_t  p_3);
static int32_t  func_16(int8_t  p_17);
static uint32_t  func_18(int64_t  p_19, int16_t  p_20, const int32_t  p_21);
static int16_t  func_23(uint8_t  p_24, int16_t  p_25, int32_t  p_26, uint64_t  p_27, uint16_t  p_28);
static int32_t  func_44(uint64_t  p_45);





/* Calls func_2 first, because the branches that follow depend on the globals it leaves behind,
   above all the filled g_47. Its own result is g_413, but main ignores that and looks only at the
   globals. */
static uint16_t  func_1(void)
{ 
    /* Serves twice: as func_2's argument, which func_2 overwrites at once, and as the subtrahend
       96 in the uint8_t subtraction that produces g_454's value below. */
    int8_t l_4 = 0x60L;
    const uint32_t *l_693 = (void*)0;
    const uint32_t **l_692 = &l_693;
    int32_t l_695 = (-3L);
    int32_t l_706 = (-1L);
    int32_t l_707 = 0xA38848B0L;
    int32_t l_708[1][1];
    int32_t *l_724 = (void*)0;
    const int16_t *l_748[2];
    int32_t *l_768 = &g_13;
    const int32_t l_779 = (-2L);
    int64_t *l_873 = &g_874;
    int16_t l_876[4];
    int32_t l_877 = 0L;
    uint16_t * const l_881 = &g_106;
    int i, j;
    for (i = 0; i < 1; i++)
    {
        for (j = 0; j < 1; j++)
            l_708[i][j] = 7L;
    }
    for (i = 0; i < 2; i++)
        l_748[i] = &g_67;
    for (i = 0; i < 4; i++)
        l_876[i] = (-1L);
    /* func_2 comes back with 39, so the first half runs and the else half is skipped. */
    if (func_2(l_4))
    { 
        int16_t l_703[3][1];
        int64_t l_704 = 0xDD67FA6A8F5E395BLL;
        int32_t l_705 = 4L;
        int32_t l_709 = 0x0AC58D3DL;
        int32_t l_710 = 1L;
        int32_t l_712 = 0x29D703F7L;
        int32_t l_713 = 0x1A17A136L;
        int32_t l_714 = 0x3EBF7868L;
        int32_t l_715 = 1L;
        int32_t l_716 = 9L;
        int32_t l_717 = 2L;
        int32_t l_718[4][1] = {{0xDD1C79CBL},{1L},{0xDD1C79CBL},{1L}};
        uint8_t l_719[2];
        int i, j;
        for (i = 0; i < 3; i++)
        {
            for (j = 0; j < 1; j++)
                l_703[i][j] = (-1L);
        }
        for (i = 0; i < 2; i++)
            l_719[i] = 0xEEL;
        /* Two passes, leaving g_92 at 2. Each stores 161 in g_454: g_7[0] is 1 and the pointer
           comparison gives 0, so 1 > 0 is 1, and 1 - 96 wraps to 161 (0xA1) in uint8_t. In the
           first pass l_695 goes from -3 to -3 & 0xA1, which is again 0xA1, and the second pass
           leaves it there. */
        for (g_92 = 0; (g_92 <= 1); g_92 += 1)
        { 
            /* Starts at g_174 but is redirected to g_51 inside the next assignment's right-hand
               side, so the later store through *l_694 clears g_51 and not g_174. */
            int32_t **l_694 = &g_174;
            int32_t *l_696 = (void*)0;
            int32_t *l_697 = &g_454;
            int32_t *l_698 = &l_695;
            int32_t *l_699 = &g_13;
            int32_t *l_700 = (void*)0;
            int32_t *l_701 = &l_695;
            int32_t *l_702[1][1];
            int64_t l_711[2][1];
            int i, j;
            for (i = 0; i < 1; i++)
            {
                for (j = 0; j < 1; j++)
                    l_702[i][j] = (void*)0;
            }
            for (i = 0; i < 2; i++)
            {
                for (j = 0; j < 1; j++)
                    l_711[i][j] = (-1L);
            }
            (*g_453) = (l_695 &= (safe_sub_func_uint8_t_u_u((g_7[0] > (g_690[2] == (l_692 = (void*)0))), ((((&g_51 == (l_694 = &g_51)) < (-4L)) != g_376) , l_4))));
            l_719[1]--;
            /* Sets g_51 to null on both passes and leaves g_106 at 2. The index pair (g_106 + 1,
               g_106) stays inside g_8, reaching at most row 2, column 1. */
            for (g_106 = 0; (g_106 <= 1); g_106 += 1)
            { 
                volatile int32_t *l_723 = &g_8[1][1];
                volatile int32_t **l_722 = &l_723;
                int i, j;
                (*l_694) = (void*)0;
                (*l_722) = &g_8[(g_106 + 1)][g_106];
                /* func_2 has filled g_47 with a nonzero value, so this is true on each pass. */
                if (g_47[g_92][g_106])
                    continue;
            }
            /* l_715 is 1 and is not changed in this block, so each pass ends here and g_37 keeps
               the value func_16 gave it. */
            if (l_715)
                continue;
            for (g_37 = 1; (g_37 >= 0); g_37 -= 1)
            { 
                if (l_4)
                    break;
                return g_37;
            }
        }
    }
    else
    { 
        int32_t **l_725 = &g_174;
        uint16_t l_728 = 65535UL;
        uint32_t *l_737 = &g_381;
        uint32_t *l_744 = &g_376;
        uint32_t *l_751[4][1] = {{&g_381},{&g_376},{&g_381},{&g_376}};
        int32_t l_754 = (-7L);
        int32_t l_759 = 5L;
        int i, j;
        (*l_725) = l_724;
        /* More than g_13 changes here: g_381 is incremented and g_376 becomes 0 or 1 inside the
           nested operands. The mask 0xE12C4474 is even, so masking that 0 or 1 gives 0. The safe_
           division and modulo helpers return their left operand when the divisor is zero, so g_58
           and the other operands need no check of their own. */
        g_13 |= (safe_mul_func_int8_t_s_s(l_728, ((safe_mod_func_uint16_t_u_u(((((safe_sub_func_int64_t_s_s((safe_mul_func_int16_t_s_s((((0xE12C4474L & ((*l_744) = ((safe_mod_func_uint32_t_u_u(((*l_737)++), 0x543A167AL)) && (0xBAD15243FB3ECAF2LL && (safe_lshift_func_uint8_t_u_s((safe_sub_func_uint8_t_u_u(((0xC45C0F7CL == (*g_453)) , g_92), 1L)), g_78)))))) , g_68) != l_708[0][0]), g_683[0])), (*g_58))) & l_728) , 65532UL) && g_360[0]), 0xC5A7L)) == g_454)));
        for (g_43 = 0; (g_43 <= 0); g_43 += 1)
        { 
            int32_t *l_745 = &g_454;
            const uint64_t l_752 = 18446744073709551612UL;
            uint16_t *l_753 = &g_106;
            int i;
            (*l_745) &= 0xF7C408F1L;
            (*l_745) = (safe_sub_func_uint64_t_u_u((g_7[g_43] , ((*g_58) |= ((void*)0 == l_748[1]))), (safe_div_func_uint16_t_u_u(((*l_753) |= (((((*l_737) = (1L == ((void*)0 == l_751[3][0]))) < l_752) >= g_683[0]) & g_683[0])), l_754))));
            if ((*l_745))
                break;
            if ((safe_div_func_uint16_t_u_u(((*l_753)--), (*l_745))))
            { 
                (*l_725) = &l_708[0][0];
                (*l_725) = (void*)0;
            }
            else
            { 
                return l_759;
            }
        }
    }
    /* Only the initialisation takes effect: g_454 becomes 0, and 0 == -26 is false, so the body is
       skipped. This replaces the 161 stored above and is the value main hashes. */
    for (g_454 = 0; (g_454 == (-26)); g_454--)
    { 
        int32_t * const l_762 = (void*)0;
        int32_t **l_764 = (void*)0;
        int32_t **l_767 = &g_51;
        int16_t *l_773[1][1];
        int8_t *l_780 = (void*)0;
        int8_t *l_781 = &g_37;
        uint64_t *l_782 = &g_783;
        uint64_t *l_784[1];
        int32_t *l_787[1];
        int i, j;
        for (i = 0; i < 1; i++)
        {
            for (j = 0; j < 1; j++)
                l_773[i][j] = &g_67;
        }
        for (i = 0; i < 1; i++)
            l_784[i] = &g_785;
        for (i = 0; i < 1; i++)
            l_787[i] = (void*)0;
        (*g_765) = l_762;
        (*l_767) = (g_766 = (*g_502));
        l_764 = &g_51;
        /* The assignments nest from the inside out: g_67 takes 0x7AC3, g_774 is masked with it,
           and the comparison's 0 or 1 goes to g_37 and then g_230. Times 0x3F, that result masks
           g_783, whose new value is XORed into g_785. Reordering any of these changes several
           hashed globals at once. */
        l_708[0][0] &= (((void*)0 == l_768) ^ ((safe_add_func_int64_t_s_s(((g_785 ^= ((*l_782) &= (safe_mul_func_int8_t_s_s((g_230 = ((*l_781) = ((g_774 &= (g_67 = 0x7AC3L)) >= (safe_mod_func_uint64_t_u_u((!(!l_779)), (*g_58)))))), 0x3FL)))) == (*l_768)), g_92)) | (*l_768)));
    }
    /* Makes 48 passes and leaves g_785 at 48, discarding its initial value. The passes change no
       other global, since the inner loop's condition fails at its start. */
    for (g_785 = 0; (g_785 != 48); g_785++)
    { 
        uint64_t l_792 = 1UL;
        int32_t l_822 = 0x0AD13AD4L;
        int32_t l_829 = 0L;
        int8_t l_875 = 0x2EL;
        uint16_t l_878 = 2UL;
        /* The comma chain ends in a nonzero constant, so the first branch is taken whatever the
           earlier operands yield. Those operands are still part of the expression: the read of the
           volatile g_10 has to be performed. */
        if ((((((safe_rshift_func_uint8_t_u_u(l_792, 6)) , (((*g_58) < (safe_sub_func_uint16_t_u_u((g_10 & ((void*)0 == l_748[1])), 0xB4F1L))) , (-3L))) <= l_792) , l_792) , 0x3F44712CL))
        { 
            uint32_t l_808 = 1UL;
            uint32_t l_813 = 0x7AFDCCDFL;
            /* The test 0 > 2 fails immediately, so this only sets l_707 to 0 and g_13 keeps the
               value func_2 left. */
            for (l_707 = 0; (l_707 > 2); l_707++)
            { 
                uint64_t l_812 = 1UL;
                (*l_768) |= ((((((*g_58) | (safe_sub_func_int8_t_s_s(g_8[0][0], (safe_rshift_func_uint8_t_u_s((((safe_lshift_func_int8_t_s_s((safe_unary_minus_func_uint8_t_u(g_376)), ((l_808 >= (safe_div_func_int8_t_s_s((!(l_808 && g_683[0])), 0x28L))) | g_47[0][1]))) & l_792) < l_808), 1))))) , l_812) < 0xEE325C8DL) , l_813) < 0L);
            }
        }
        else
        { 
            int32_t l_816 = 0x0E45537BL;
            int32_t **l_821[1][4];
            uint16_t l_846[2];
            int i, j;
            for (i = 0; i < 1; i++)
            {
                for (j = 0; j < 4; j++)
                    l_821[i][j] = (void*)0;
            }
            for (i = 0; i < 2; i++)
                l_846[i] = 8UL;
            /* The condition also assigns l_768, whose new value &g_13 is then compared with null,
               so that comparison gives 1. */
            if ((18446744073709551609UL == ((safe_lshift_func_int16_t_s_u(l_816, (safe_lshift_func_int8_t_s_s((((((g_7[0] | ((safe_div_func_uint8_t_u_u(((l_768 = &g_13) != (void*)0), l_792)) > l_706)) | g_68) , l_822) != g_783) , 0x0DL), l_792)))) ^ g_823)))
            { 
                uint64_t l_828 = 4UL;
                int16_t *l_830 = &g_67;
                (*l_768) = (safe_lshift_func_int16_t_s_s(((*l_830) = ((safe_rshift_func_uint16_t_u_s(((l_828 ^ l_792) ^ g_454), 7)) || (l_829 = l_828))), 10));
            }
            else
            { 
                return l_792;
            }
            (*g_681) = &l_829;
            for (l_792 = 0; (l_792 <= 1); l_792 += 1)
            { 
                int16_t l_833 = (-5L);
                uint16_t *l_834 = (void*)0;
                uint16_t *l_835 = &g_106;
                int64_t *l_841 = &g_92;
                uint32_t *l_849 = &g_376;
                int32_t l_850 = 0x663ABD10L;
                (*g_174) = (safe_mul_func_uint8_t_u_u(((((l_833 != ((*l_835)--)) , (!((*g_58) | ((safe_sub_func_uint64_t_u_u((l_841 == (((((safe_sub_func_int32_t_s_s((safe_sub_func_uint64_t_u_u((((0x8C5DL || (l_833 ^ (*l_768))) < g_381) == l_846[1]), l_833)), (*l_768))) | l_829) != l_833) & 0L) , l_841)), g_47[0][1])) >= 0L)))) & l_833) & (*l_768)), 0x15L));
                l_850 &= (safe_mod_func_int8_t_s_s((((0x3AB0197AL || ((*l_849) = l_833)) , (g_785 , (l_833 , l_829))) && 0L), l_833));
                (*g_174) = ((+(((((safe_div_func_int64_t_s_s(((g_47[0][1] & (1L < ((safe_lshift_func_uint8_t_u_u((safe_sub_func_uint64_t_u_u(((safe_div_func_int32_t_s_s(((((~(safe_add_func_int32_t_s_s((safe_sub_func_int16_t_s_s((safe_lshift_func_uint8_t_u_s((safe_add_func_uint16_t_u_u(((((((*l_841) = l_850) >= (safe_rshift_func_uint16_t_u_u(65526UL, 14))) < (*l_768)) , l_841) != l_873), g_230)), g_874)), 0x300DL)), l_829))) > g_454) ^ 0UL) || l_850), (*l_768))) < (-5L)), (*g_58))), 3)) > 0xCE692EDDL))) > 0xA5CB82E7282B68D3LL), l_829)) && l_875) == 0x3EA2CA0E5EA39E6CLL) || l_822) > g_683[0])) <= l_850);
                l_878++;
            }
            (*g_174) |= ((*l_768) != (&l_878 != ((g_68 == (*l_768)) , l_881)));
        }
    }
    /* This is 41: g_413 starts at 65535 and func_2 increments it 42 times, wrapping through 0. */
    return g_413;
}




/* Discards the argument at the first loop and returns 39, the value that loop leaves in p_3. The
   work is done on globals in four loops whose order matters: the first runs func_16 while g_47 is
   still zero, the second fills g_47, the third sets g_106 and the last steps g_413. */
static int32_t  func_2(uint16_t  p_3)
{ 
    int8_t l_476 = (-1L);
    int32_t l_487[2][4] = {{(-8L),0x26F0A6F7L,(-8L),0x26F0A6F7L},{(-8L),0x26F0A6F7L,(-8L),0x26F0A6F7L}};
    int8_t l_492 = 0L;
    uint32_t l_510 = 4294967295UL;
    int32_t l_548 = 1L;
    uint8_t l_563 = 0x25L;
    uint32_t * const l_597 = &g_376;
    uint32_t * const *l_596 = &l_597;
    int32_t l_599 = 0L;
    uint64_t l_618 = 0UL;
    const int32_t *l_682 = &g_683[0];
    const int32_t *l_684 = &g_13;
    int i, j;
lbl_624:
    /* Runs for p_3 from 0 to 38. The step goes through int8_t although p_3 is uint16_t, so the end
       value must fit int8_t for the != test to be met; 39 does. */
    for (p_3 = 0; (p_3 != 39); p_3 = safe_add_func_int8_t_s_s(p_3, 1))
    { 
        uint32_t l_486[2];
        int32_t *l_506 = &g_43;
        int16_t *l_546 = &g_67;
        int32_t l_557 = (-9L);
        int32_t l_558 = (-1L);
        int32_t l_559 = 0x4A1A6644L;
        int32_t l_560 = 1L;
        int32_t l_561 = 0xC1EC72C2L;
        int32_t l_562 = 0xD08A5304L;
        int i;
        for (i = 0; i < 2; i++)
            l_486[i] = 0UL;
        /* g_7[0] is 1 and nothing in the program writes it, so each pass takes the first branch,
           but being volatile it is read again every time. */
        if (g_7[0])
        { 
            int32_t l_485 = 1L;
            /* Makes 34 passes, from 29 down to -4, and leaves g_13 at -5. The subtraction is done
               in uint64_t: at 0 it wraps to the largest 64-bit value, which becomes -1 again when
               stored in int32_t, so the signed test keeps working across zero. */
            for (g_13 = 29; (g_13 > (-5)); g_13 = safe_sub_func_uint64_t_u_u(g_13, 1))
            { 
                int32_t l_477 = 0xF7B77048L;
                int64_t *l_493 = &g_92;
                int32_t *l_496 = &l_487[0][1];
                /* func_16 returns 0, so both locals become 0; the call matters for the globals it
                   rewrites. With 39 outer and 34 inner passes it runs 1326 times. */
                l_477 = (l_476 = func_16(g_12));
                /* g_62 is 0xF24264A3 and is compared with a 0 or 1, so the comparison gives 0, the
                   product is 0, and 0 == l_477 gives 1. ORing 1 into the odd 0x26F0A6F7 changes
                   nothing. The next statement masks the element with 24 >= 1, which is 1, because
                   the nonzero l_485 short-circuits the ||; the g_92 update to its right is
                   therefore not performed. The element ends as 1. */
                l_487[0][1] |= ((safe_mul_func_uint16_t_u_u((g_62 <= ((safe_mul_func_int8_t_s_s((safe_mul_func_uint8_t_u_u(p_3, (((+l_485) == l_486[0]) | p_3))), p_3)) != g_92)), g_68)) == l_477);
                (*l_496) &= (0x18L >= (l_485 || (safe_sub_func_int16_t_s_s((safe_mod_func_uint64_t_u_u((*g_58), ((*l_493) |= l_492))), (safe_lshift_func_uint8_t_u_s(255UL, g_360[1]))))));
            }
            /* Only the first pass, where p_3 is 0, goes on to the g_106 loop below. */
            if (p_3)
                continue;
        }
        else
        { 
            int32_t * const l_501[4] = {&l_487[0][1],&l_487[0][1],&l_487[0][1],&l_487[0][1]};
            int8_t *l_522[1];
            int i;
            for (i = 0; i < 1; i++)
                l_522[i] = &l_492;
            if ((1UL > ((safe_sub_func_int32_t_s_s(l_476, (l_487[0][1] <= p_3))) <= ((safe_add_func_int32_t_s_s(9L, 0x8A688A32L)) ^ 0x36D612AFBD095FF2LL))))
            { 
                (*g_502) = l_501[2];
            }
            else
            { 
                uint32_t l_503 = 0x26E5963AL;
                int32_t **l_507 = &g_51;
                --l_503;
                (*l_507) = l_506;
            }
            for (l_476 = (-20); (l_476 > (-3)); l_476 = safe_add_func_uint8_t_u_u(l_476, 2))
            { 
                --l_510;
                (*g_51) &= p_3;
                return p_3;
            }
            (*g_51) = (safe_sub_func_int8_t_s_s(p_3, ((+g_360[1]) , ((void*)0 != &g_62))));
            (*g_453) = (safe_mul_func_uint8_t_u_u(((((*l_506) = (*l_506)) , ((((safe_mul_func_int16_t_s_s(((!(g_230 = (g_37 = (safe_unary_minus_func_uint8_t_u((((l_487[1][2] &= g_381) >= (safe_lshift_func_uint16_t_u_u(((((safe_sub_func_int8_t_s_s((((safe_mod_func_int16_t_s_s((safe_unary_minus_func_uint8_t_u((safe_mul_func_uint16_t_u_u((((safe_mod_func_uint16_t_u_u(((*l_506) >= (+(((0x9AL <= (safe_rshift_func_uint8_t_u_u(g_13, p_3))) , p_3) | p_3))), g_47[0][1])) <= p_3) , g_67), g_37)))), p_3)) & p_3) <= g_8[1][1]), g_230)) ^ (*g_58)) , p_3) , 0xDFDBL), g_67))) > p_3)))))) && g_47[2][1]), 1UL)) < (*l_506)) , (*l_506)) , (*l_506))) < p_3), 0x82L));
        }
        if (p_3)
            break;
        /* Runs 40 times, in the p_3 == 0 pass only. Its lasting effect is g_43 = 0x69E44E88,
           stored through l_506; the 40 it leaves in g_106 is overwritten by the next call to
           func_16. */
        for (g_106 = 0; (g_106 != 40); g_106++)
        { 
            int8_t l_545[2][1];
            int64_t l_547[1];
            int32_t *l_549 = &l_487[0][1];
            int32_t *l_550 = &l_487[0][1];
            int32_t *l_551 = &g_43;
            int32_t *l_552 = &g_43;
            int32_t *l_553 = &g_454;
            int32_t *l_554 = &l_548;
            int32_t *l_555 = &g_454;
            int32_t *l_556[1];
            int i, j;
            for (i = 0; i < 2; i++)
            {
                for (j = 0; j < 1; j++)
                    l_545[i][j] = 1L;
            }
            for (i = 0; i < 1; i++)
                l_547[i] = 0xB0816E5A81251EA1LL;
            for (i = 0; i < 1; i++)
                l_556[i] = &g_13;
            (*l_506) = 0x69E44E88L;
            /* g_43 is far above any uint16_t, so the inner comparison is 0, and 0 - 248 wraps to 8
               in uint8_t. 8 > 0x41D6F2F6 is 0, and XOR with l_547[0] returns that constant
               unchanged. Its low bit is set, so l_548 stays 1. */
            l_548 &= (((safe_sub_func_uint8_t_u_u((9L && ((*l_506) < (safe_sub_func_uint16_t_u_u(((safe_add_func_int64_t_s_s(((l_545[0][0] == (p_3 , ((void*)0 == l_546))) > g_43), g_360[0])) < l_487[0][1]), l_476)))), 248UL)) > 0x41D6F2F6L) ^ l_547[0]);
            /* Wraps below zero: 37 minus 40 steps leaves 253 in the uint8_t. */
            l_563--;
        }
    }
    /* Three passes, with g_68 at 24, 21 and 18; the loop leaves 15 behind, which the last loop of
       this function replaces. */
    for (g_68 = 24; (g_68 >= 18); g_68 = safe_sub_func_uint64_t_u_u(g_68, 3))
    { 
        int8_t l_573 = 0xCEL;
        int32_t *l_574 = &l_548;
        uint32_t *l_576 = (void*)0;
        uint32_t *l_577 = &l_510;
        uint16_t l_594 = 0UL;
        int8_t *l_595 = &g_37;
        uint16_t *l_598 = (void*)0;
        int32_t l_605 = 0x8EECB464L;
        int32_t l_616 = 1L;
        int32_t l_617[1];
        int i;
        for (i = 0; i < 1; i++)
            l_617[i] = 0x6CA0242AL;
        /* Searches the diagonal of g_47 from the bottom. In the first pass the array is still
           zero, so g_78 runs down to -1; after the fill below, the next two passes stop at once on
           element [3][3], leaving g_78 at 3. */
        for (g_78 = 3; (g_78 >= 0); g_78 -= 1)
        { 
            int i, j;
            if (g_47[g_78][g_78])
                break;
        }
        /* Leaves l_510 at 2, which the large condition below relies on: a nonzero value there
           decides whether g_37 is written. */
        for (l_510 = 0; (l_510 <= 1); l_510 += 1)
        { 
            int8_t * const l_572[3] = {&l_492,&l_492,&l_492};
            int i;
            /* Leaves g_13 at 2, its final value for the checksum. */
            for (g_13 = 0; (g_13 <= 1); g_13 += 1)
            { 
                int8_t *l_571[2];
                int32_t **l_575 = &g_174;
                int i, j;
                for (i = 0; i < 2; i++)
                    l_571[i] = &l_492;
                /* Both pointers address l_492, so the negated inequality is 1 and g_47 is not
                   consulted by the ||. ANDing with 1 turns the even 0xCE into 0. */
                l_573 &= (((safe_rshift_func_uint16_t_u_u(0x6658L, 15)) , (!(l_571[1] != l_572[0]))) || g_47[(l_510 + 2)][(l_510 + 1)]);
                (*l_575) = l_574;
                (*g_502) = (*l_575);
            }
            /* Uses the globals themselves as indices, so it also leaves g_67 at 4. All 16 elements
               receive the same nonzero constant, which later branches test for. */
            for (g_67 = 0; g_67 < 4; g_67 += 1)
            {
                for (l_573 = 0; l_573 < 4; l_573 += 1)
                {
                    g_47[g_67][l_573] = 0xE6FC9EE55C389F05LL;
                }
            }
        }
        /* Only the last comma operand reaches l_599, so each pass XORs it with 0x953F: it goes 0,
           0x953F, 0, 0x953F, and compared with 1 the test is true, false, true. Within the
           discarded part, l_510 is 2 when decremented, so the || skips its right side and the
           assignment to g_37 there is not performed. */
        if (((l_599 ^= (((((((-1L) ^ ((((((((((*l_577)--) || ((((safe_mod_func_uint64_t_u_u(((((+((*l_595) = (((safe_div_func_int16_t_s_s((safe_sub_func_int64_t_s_s(((safe_sub_func_int8_t_s_s(((((-7L) <= (!l_510)) != 0x952B61F2L) <= (safe_mul_func_uint8_t_u_u((safe_sub_func_int8_t_s_s(l_594, 0xDBL)), 0xDFL))), g_12)) , p_3), p_3)), 0x02CDL)) && 0x4D8FL) > (*l_574)))) > g_381) || p_3) > p_3), p_3)) != p_3) != g_47[1][0]) >= (*l_574))) >= g_47[0][1]) || l_476) || l_487[0][1]) != 0x1CA977CFEF7E00A6LL) == 0xBAL) == l_487[0][1]) <= p_3)) , &g_67) != &g_67) , (void*)0) != l_596) , 0x953FL)) >= l_487[0][1]))
        { 
            int32_t *l_600 = &l_487[0][3];
            int32_t *l_601 = &g_13;
            int32_t *l_602 = (void*)0;
            int32_t *l_603 = &g_43;
            int32_t *l_604 = &l_487[1][1];
            int32_t *l_606 = &l_548;
            int32_t *l_607 = (void*)0;
            int32_t *l_608 = &l_599;
            int32_t *l_609 = &l_548;
            int32_t *l_610 = &l_548;
            int32_t *l_611 = &g_13;
            int32_t l_612 = 0x2BE4794DL;
            int32_t *l_613 = &g_454;
            int32_t *l_614 = (void*)0;
            int32_t *l_615[1];
            int i;
            for (i = 0; i < 1; i++)
                l_615[i] = (void*)0;
            ++l_618;
        }
        else
        { 
            /* Entered in the middle pass only. p_3 is 39, so each of the five passes ends at the
               first continue, after l_574 has been moved to l_605. l_548 ends at 5, and the OR
               after the loop changes only l_605. */
            for (l_548 = 0; (l_548 != 5); ++l_548)
            { 
                int32_t **l_623[4][1];
                int i, j;
                for (i = 0; i < 4; i++)
                {
                    for (j = 0; j < 1; j++)
                        l_623[i][j] = &g_51;
                }
                l_574 = &l_605;
                if (p_3)
                    continue;
                if (p_3)
                    goto lbl_624;
                if (p_3)
                    continue;
            }
            (*l_574) |= p_3;
        }
    }
    /* Steps by 9 and leaves g_106 at 54, the first multiple not below 52. The body only sets up
       locals. */
    for (g_106 = 0; (g_106 < 52); g_106 = safe_add_func_uint16_t_u_u(g_106, 9))
    { 
        int32_t *l_646 = &g_78;
        int32_t l_650 = (-1L);
        int32_t l_653 = 1L;
        int32_t l_654 = (-1L);
        int32_t l_655 = 1L;
        int32_t l_656 = 0x5FC240C9L;
        int32_t l_657[2];
        uint32_t l_658 = 0xB73621B9L;
        int32_t **l_661 = &g_51;
        int i;
        for (i = 0; i < 2; i++)
            l_657[i] = (-7L);
    }
    /* 21 passes, with l_492 from 25 down to 5. Each first makes g_51 point at l_548, the counter
       of the inner loop. */
    for (l_492 = 25; (l_492 > 4); l_492--)
    { 
        int32_t *l_680 = &g_454;
        uint8_t *l_687 = &g_68;
        (*g_664) = &l_548;
        /* Two passes per outer pass, ending with l_548 at -1; that nonzero value is read through
           l_680 after the loop. */
        for (l_548 = 1; (l_548 >= 0); l_548 -= 1)
        { 
            int16_t *l_674[3][1];
            int32_t l_675 = 3L;
            uint16_t *l_676 = &g_413;
            int i, j;
            for (i = 0; i < 3; i++)
            {
                for (j = 0; j < 1; j++)
                    l_674[i][j] = &g_67;
            }
            /* The left operand of the comma is there for its stores. 39 % 39 is 0, its negation 1,
               and 1 / 5 is 0, so l_675 stays 3 and g_67 becomes 3. g_413 goes up by one per
               evaluation, 42 times in all; when its old value is 0, the safe division returns the
               dividend. The value tested is g_360[1], 65535 read as -1, minus -5, which is 4, so
               the branch is taken. */
            if ((safe_sub_func_int16_t_s_s(((safe_div_func_int16_t_s_s((g_67 = (l_675 |= (safe_div_func_uint16_t_u_u((!(safe_mod_func_int16_t_s_s(p_3, p_3))), 5L)))), ((*l_676)++))) , g_360[1]), (g_376 , (-5L)))))
            { 
                int32_t **l_679[3];
                int i, j;
                for (i = 0; i < 3; i++)
                    l_679[i] = &g_174;
                l_680 = &l_548;
            }
            else
            { 
                return p_3;
            }
            (*g_681) = &l_675;
            l_684 = (l_682 = &l_487[1][2]);
        }
        /* g_68 is assigned in the middle of this: *l_680 is -1, so the && gives 1, and 1 < 39
           stores 1. The pointer is read before the outer comma replaces it with null, so that
           order must be kept. */
        l_680 = (((1UL == 1L) == ((((g_683[0] <= ((1L ^ ((*l_687) = ((18446744073709551607UL && (*l_680)) < p_3))) < 1L)) < (*l_684)) , p_3) >= p_3)) , (void*)0);
    }
    /* p_3 is still 39 from the first loop, which is what makes func_1 take its first branch. */
    return p_3;
}




/* Returns 0 on each call from func_2, so its effect is on globals: g_37, g_92, g_106 and g_473
   here, and g_67, g_230 and g_454 through func_18. */
static int32_t  func_16(int8_t  p_17)
{ 
    uint32_t l_22[4];
    int8_t *l_36 = &g_37;
    int16_t l_471 = 0x5653L;
    int32_t **l_472[1];
    int16_t l_475[1][4] = {{0L,0L,0L,0L}};
    int i, j;
    for (i = 0; i < 4; i++)
        l_22[i] = 0xF9C77509L;
    for (i = 0; i < 1; i++)
        l_472[i] = (void*)0;
    /* While the arguments are evaluated, g_37 gets the uint8_t product of 63 and g_12's low byte
       0x3F: 3969 wraps to 129, stored in int8_t as -127. func_23 hands back g_13, which becomes
       p_20. func_18 returns 0 here because g_47 is not yet filled, so the nonzero l_22[1] makes
       the condition true. */
    if ((func_18(l_22[3], (p_17 , func_23((+(safe_lshift_func_int8_t_s_s((safe_mul_func_int8_t_s_s(((*l_36) = (safe_mul_func_uint8_t_u_u(p_17, g_12))), (1L <= 1UL))), 3))), g_13, l_22[3], g_13, g_13)), g_78) || l_22[1]))
    { 
        uint16_t *l_467 = &g_106;
        uint16_t *l_468 = &g_413;
        int64_t *l_469 = &g_92;
        int32_t l_470 = 0x7BDC5F02L;
        /* Compares null with null, so l_471 is masked with 1 and becomes 1. The stores inside the
           discarded operand matter more: g_92 becomes 63 and g_106 takes the comparison with -1L.
           Where long is 32 bits, as on AVR, -1L converts to 0xFFFFFFFF, so that comparison is 0
           and ORing it into g_413 leaves 65535. */
        l_471 &= ((((safe_rshift_func_uint16_t_u_u(0xB985L, p_17)) == (safe_mul_func_uint8_t_u_u((safe_div_func_int16_t_s_s((l_22[3] != p_17), (safe_mul_func_int16_t_s_s(((safe_lshift_func_uint16_t_u_u(((((safe_div_func_int64_t_s_s(((((*l_469) = (((*l_468) |= ((*l_467) = (l_22[2] >= (-1L)))) , p_17)) , p_17) & 0x382D28EEL), g_8[1][0])) , 1L) != l_470) | l_22[3]), 7)) , p_17), p_17)))), 0x69L))) , (void*)0) == (void*)0);
    }
    else
    { 
        return l_471;
    }
    /* Sets g_473 to null, so it no longer points into g_474 after the first call. */
    g_473 = l_472[0];
    return l_475[0][0];
}




/* For its callers the effect is three globals: g_67 becomes -18, g_230 becomes 0, and g_454 is
   reduced to its lowest bit. The result is one element of g_47 cut to 32 bits. */
static uint32_t  func_18(int64_t  p_19, int16_t  p_20, const int32_t  p_21)
{ 
    int16_t l_341 = 0x02A1L;
    uint32_t l_342 = 0x3211B9BFL;
    int32_t l_345[2];
    int32_t l_359 = 0x2815A318L;
    int32_t l_361 = 0x294866EBL;
    int64_t l_373 = 8L;
    uint64_t *l_387[1][2];
    int64_t l_400 = (-4L);
    int32_t *l_425 = &l_359;
    int32_t *l_443 = &g_78;
    int32_t **l_442 = &l_443;
    uint8_t l_452 = 0x7FL;
    int i, j;
    for (i = 0; i < 2; i++)
        l_345[i] = 5L;
    for (i = 0; i < 1; i++)
    {
        for (j = 0; j < 2; j++)
            l_387[i][j] = &g_47[2][1];
    }
    /* -18 <= -30 is false at the start, so only the assignment to g_67 takes effect. */
    for (g_67 = (-18); (g_67 <= (-30)); g_67 = safe_sub_func_int64_t_s_s(g_67, 9))
    { 
        int64_t l_339[3][3] = {{0x736AF4B7990B5BDCLL,0x736AF4B7990B5BDCLL,0xEEF9496C11273016LL},{0x736AF4B7990B5BDCLL,0x736AF4B7990B5BDCLL,0xEEF9496C11273016LL},{0x736AF4B7990B5BDCLL,0x736AF4B7990B5BDCLL,0xEEF9496C11273016LL}};
        int32_t *l_340[4];
        int i, j;
        for (i = 0; i < 4; i++)
            l_340[i] = &g_43;
        l_342--;
    }
    l_345[1] ^= p_21;
    /* 0 > 17 is false at the start, so g_230 drops from 5 to 0 and the body is skipped. */
    for (g_230 = 0; (g_230 > 17); g_230++)
    { 
        uint8_t l_355[3];
        int32_t *l_356 = (void*)0;
        int32_t *l_357[3][4] = {{&l_345[1],&l_345[1],&l_345[1],&l_345[1]},{&l_345[1],&l_345[1],&l_345[1],&l_345[1]},{&l_345[1],&l_345[1],&l_345[1],&l_345[1]}};
        const int16_t l_358 = 8L;
        int64_t *l_372 = &g_92;
        const uint32_t *l_375 = &g_376;
        const uint32_t **l_374 = &l_375;
        int32_t **l_424[1];
        int i, j;
        for (i = 0; i < 3; i++)
            l_355[i] = 0x25L;
        for (i = 0; i < 1; i++)
            l_424[i] = &g_51;
        l_361 = ((((safe_add_func_uint16_t_u_u((safe_mod_func_uint8_t_u_u((p_19 != (l_359 = ((((safe_mul_func_uint8_t_u_u((~((((-1L) == (l_355[1] | ((l_345[1] = l_355[1]) > (*g_51)))) >= p_21) ^ p_21)), 8UL)) , (-1L)) != l_358) | (*g_51)))), 0x2FL)), l_341)) || g_360[1]) <= l_341) ^ p_21);
        /* The comma discards everything but l_374, which was initialised to &l_375, so the
           inequality is false and control goes to the else branch. The store to g_92 inside is
           still made. */
        if (((((((*l_372) = (safe_div_func_int64_t_s_s((safe_div_func_int64_t_s_s((-1L), (safe_lshift_func_int8_t_s_u((safe_lshift_func_uint8_t_u_s(p_20, 4)), (0xE94AA813L <= (safe_lshift_func_int16_t_s_s((l_341 <= (0L && 1L)), p_20))))))), p_21))) , l_373) && l_345[1]) , l_374) != &l_375))
        { 
            uint32_t *l_380 = &g_381;
            uint16_t *l_384 = &g_106;
            int32_t l_388 = 0x53B0071AL;
            l_388 |= (safe_unary_minus_func_uint8_t_u(((((*l_380) = (--g_376)) && (safe_add_func_uint64_t_u_u((g_47[0][1] || ((*l_384) = p_21)), (((safe_add_func_uint8_t_u_u(g_37, ((((void*)0 != l_387[0][1]) > g_47[3][1]) || p_20))) <= 0x804D68C539D9E66DLL) > p_21)))) , 0x50L)));
            return g_9;
        }
        else
        { 
            int32_t **l_389 = &g_174;
            int8_t *l_394 = &g_37;
            uint32_t *l_395 = &g_62;
            int32_t l_396 = 0L;
            int32_t l_397 = (-3L);
            int32_t l_398 = 0xCBC974CAL;
            int32_t l_399 = 0xE256860EL;
            int32_t l_403[4][3] = {{0xBEF1ED81L,1L,0xBEF1ED81L},{(-1L),(-1L),(-1L)},{0xBEF1ED81L,1L,0xBEF1ED81L},{(-1L),(-1L),(-1L)}};
            uint8_t l_405[1];
            int i, j;
            for (i = 0; i < 1; i++)
                l_405[i] = 0x2BL;
            (*l_389) = &l_345[1];
            if ((0UL ^ (safe_add_func_int8_t_s_s((((*l_395) &= ((safe_lshift_func_uint16_t_u_u(((g_47[0][1] || ((*l_394) = ((void*)0 != &g_47[3][1]))) <= ((g_106 ^ g_47[0][1]) == g_78)), g_106)) ^ 0L)) , l_361), 249UL))))
            { 
                int16_t l_401 = 6L;
                int32_t l_402 = (-10L);
                int32_t l_404[2];
                int16_t *l_416[4] = {&g_67,&g_67,&g_67,&g_67};
                int i;
                for (i = 0; i < 2; i++)
                    l_404[i] = 0x0B240730L;
                ++l_405[0];
                (*l_389) = &l_402;
                (*l_389) = &l_404[0];
                (**l_389) = (0xACL <= (safe_add_func_uint8_t_u_u(((l_345[0] = (((p_20 & (+g_413)) >= p_20) && (((safe_lshift_func_uint8_t_u_s(g_11, g_92)) , p_21) <= g_230))) > l_361), g_37)));
            }
            else
            { 
                int16_t *l_421[2][3] = {{&g_67,&g_67,&g_67},{&g_67,&g_67,&g_67}};
                int32_t l_423 = 6L;
                int i, j;
                l_398 ^= ((**l_389) && (0UL == (safe_rshift_func_uint8_t_u_s((safe_mul_func_int8_t_s_s(((g_67 &= g_360[1]) & 0x877CL), ((+0x83C523A51829DB34LL) || (**l_389)))), 3))));
                (*g_174) ^= 0xC73AD064L;
                l_423 = 1L;
                if (l_423)
                    continue;
            }
            (*l_389) = (void*)0;
        }
        l_425 = &l_361;
        /* l_342 is unsigned, so -19 starts as 0xFFFFFFED, well above 4. Adding 3 in int16_t gives
           -16, -13 and so on to -1 and then 2, which ends the loop after seven passes. */
        for (l_342 = (-19); (l_342 > 4); l_342 = safe_add_func_int16_t_s_s(l_342, 3))
        { 
            int32_t *l_438[4] = {&g_78,&g_78,&g_78,&g_78};
            int32_t l_440 = (-1L);
            int i;
            for (g_381 = 0; (g_381 > 25); g_381++)
            { 
                uint16_t l_439[4] = {0x50E5L,0x50E5L,0x50E5L,0x50E5L};
                int8_t *l_441 = &g_37;
                int i;
                g_43 &= (((*l_441) |= (((safe_lshift_func_int8_t_s_u(((((0x565D500FL || (0x5CL ^ (((*g_58) , (safe_sub_func_int8_t_s_s((safe_add_func_int8_t_s_s(((p_21 ^ (l_438[2] != (void*)0)) , p_20), 4UL)), p_19))) , p_21))) , l_439[1]) < l_440) ^ 7UL), p_21)) & p_19) , g_9)) != l_440);
            }
        }
    }
    (*g_453) &= (((*l_442) = l_425) != (((safe_lshift_func_uint16_t_u_u((*l_425), 5)) & (((safe_sub_func_uint16_t_u_u((safe_mod_func_int32_t_s_s(((((p_19 || 255UL) && (safe_div_func_int8_t_s_s(((*g_51) != 0xB91523CAL), (*l_425)))) > l_452) > g_43), (*l_425))), (*l_425))) , g_62) , (*l_425))) , (void*)0));
    /* Reached after the statement above has ANDed g_454 with 1: the address in l_425 is compared
       with null and is not null. The first call therefore turns g_454 from -1 into 1, and later
       calls leave it there. */
    return g_47[1][3];
}




/* Hands p_25 back unchanged and writes no global. The change to g_37 seen around its call comes
   from func_16 evaluating the first argument, not from this body. */
static int16_t  func_23(uint8_t  p_24, int16_t  p_25, int32_t  p_26, uint64_t  p_27, uint16_t  p_28)
{ 
    uint16_t *l_38[3];
    int32_t l_39 = 0xA6C2E3A4L;
    int32_t l_79[2];
    uint8_t l_112 = 0x14L;
    uint64_t *l_128 = (void*)0;
    int64_t l_141[4][3] = {{0xA82994EBA6C6404DLL,0x974CBE2B852CF7C8LL,0xA82994EBA6C6404DLL},{0x289E97AACED721E8LL,7L,0x0F1C83726D5457A2LL},{0x289E97AACED721E8LL,0x289E97AACED721E8LL,7L},{0xA82994EBA6C6404DLL,7L,7L}};
    int32_t **l_154 = &g_51;
    int8_t *l_164 = &g_37;
    uint32_t l_203 = 1UL;
    int32_t *l_206 = &l_79[0];
    int32_t l_208 = 0x9DCE2DD5L;
    int32_t l_209 = 0x02B604AAL;
    uint8_t l_210 = 0x80L;
    int16_t l_215[4][3] = {{0xC43BL,0xC43BL,0xC43BL},{0x2880L,0x2880L,0x2880L},{0xC43BL,0xC43BL,0xC43BL},{0x2880L,0x2880L,0x2880L}};
    uint64_t l_218 = 1UL;
    uint8_t l_334 = 251UL;
    int i, j;
    for (i = 0; i < 3; i++)
        l_38[i] = (void*)0;
    for (i = 0; i < 2; i++)
        l_79[i] = 0x1094B98FL;
    return p_25;
}




static int32_t  func_44(uint64_t  p_45)
{ 
    int32_t *l_48[2][3];
    uint64_t l_49 = 18446744073709551606UL;
    int i, j;
    for (i = 0; i < 2; i++)
    {
        for (j = 0; j < 3; j++)
            l_48[i][j] = &g_43;
    }
    l_49 ^= 0xDEDBEC15L;
    g_8[0][1] = 4L;
    return g_37;
}





int main (int argc, char* argv[])
{
    int i, j;
    /* Set only when the program gets exactly one argument, "1". It controls the per-variable lines
       and does not alter the checksum itself. */
    int print_hash_value = 0;
    if (argc == 2 && strcmp(argv[1], "1") == 0) print_hash_value = 1;
    platform_main_begin();
    /* Has to come before the first hash for a table-driven CRC. With the bitwise version in
       crc_bitwise.h it does nothing, and the running value starts from its static initialiser. */
    crc32_gentab();
    /* The result is dropped; a difference shows up only if it reaches one of the globals hashed
       below. */
    func_1();
    for (i = 0; i < 1; i++)
    {
        /* The name is pasted in as a string literal, as PSTR requires, so it reads "g_7[i]" for
           every element; the separate index line tells them apart. The CRC depends on the order of
           its input, so moving any of these calls changes the checksum. */
        transparent_crc(g_7[i], "g_7[i]", print_hash_value);
        if (print_hash_value) printf("index = [%d]\n", i);

    }
    for (i = 0; i < 4; i++)
    {
        for (j = 0; j < 2; j++)
        {
            transparent_crc(g_8[i][j], "g_8[i][j]", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    transparent_crc(g_9, "g_9", print_hash_value);
    transparent_crc(g_10, "g_10", print_hash_value);
    transparent_crc(g_11, "g_11", print_hash_value);
    transparent_crc(g_12, "g_12", print_hash_value);
    /* With the macros in crc_in_flash.h, values are widened to uint64_t before hashing, unless
       long long is turned off, so negative ones are sign-extended. g_13 is 2 here, while g_37, at
       -127, goes in as 0xFFFFFFFFFFFFFF81. */
    transparent_crc(g_13, "g_13", print_hash_value);
    transparent_crc(g_37, "g_37", print_hash_value);
    transparent_crc(g_43, "g_43", print_hash_value);
    for (i = 0; i < 4; i++)
    {
        for (j = 0; j < 4; j++)
        {
            /* All 16 elements hold 0xE6FC9EE55C389F05, written by func_2. */
            transparent_crc(g_47[i][j], "g_47[i][j]", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    transparent_crc(g_62, "g_62", print_hash_value);
    /* By the traces above, the values from here to g_230 are 3, 1, 3, 2, 2 and 0. */
    transparent_crc(g_67, "g_67", print_hash_value);
    transparent_crc(g_68, "g_68", print_hash_value);
    transparent_crc(g_78, "g_78", print_hash_value);
    transparent_crc(g_92, "g_92", print_hash_value);
    transparent_crc(g_106, "g_106", print_hash_value);
    transparent_crc(g_230, "g_230", print_hash_value);
    for (i = 0; i < 2; i++)
    {
        transparent_crc(g_360[i], "g_360[i]", print_hash_value);
        if (print_hash_value) printf("index = [%d]\n", i);

    }
    transparent_crc(g_376, "g_376", print_hash_value);
    transparent_crc(g_381, "g_381", print_hash_value);
    /* 41, after the 42 increments in func_2; g_454 after it is 0, from the loop header in func_1. */
    transparent_crc(g_413, "g_413", print_hash_value);
    transparent_crc(g_454, "g_454", print_hash_value);
    for (i = 0; i < 1; i++)
    {
        transparent_crc(g_683[i], "g_683[i]", print_hash_value);
        if (print_hash_value) printf("index = [%d]\n", i);

    }
    transparent_crc(g_774, "g_774", print_hash_value);
    transparent_crc(g_783, "g_783", print_hash_value);
    /* 48, the count that ended func_1's last loop. */
    transparent_crc(g_785, "g_785", print_hash_value);
    transparent_crc(g_823, "g_823", print_hash_value);
    transparent_crc(g_874, "g_874", print_hash_value);
    /* The running CRC is kept inverted, so the final XOR gives the finished checksum, the same
       form the per-variable lines print. */
    platform_main_end(crc32_context ^ 0xFFFFFFFFUL, print_hash_value);
    return 0;
}

/************************ statistics *************************
XXX max struct depth: 0
breakdown:
   depth: 0, occurrence: 193
XXX total union variables: 0

XXX non-zero bitfields defined in structs: 0
XXX zero bitfields defined in structs: 0
XXX const bitfields defined in structs: 0
XXX volatile bitfields defined in structs: 0
XXX structs with bitfields in the program: 0
breakdown:
XXX full-bitfields structs in the program: 0
breakdown:
XXX times a bitfields struct's address is taken: 0
XXX times a bitfields struct on LHS: 0
XXX times a bitfields struct on RHS: 0
XXX times a single bitfield on LHS: 0
XXX times a single bitfield on RHS: 0

XXX max expression depth: 37
breakdown:
   depth: 1, occurrence: 131
   depth: 2, occurrence: 27
   depth: 3, occurrence: 2
   depth: 4, occurrence: 1
   depth: 5, occurrence: 2
   depth: 7, occurrence: 2
   depth: 8, occurrence: 3
   depth: 9, occurrence: 1
   depth: 10, occurrence: 1
   depth: 11, occurrence: 3
   depth: 13, occurrence: 4
   depth: 14, occurrence: 3
   depth: 15, occurrence: 2
   depth: 16, occurrence: 2
   depth: 18, occurrence: 2
   depth: 21, occurrence: 2
   depth: 22, occurrence: 1
   depth: 28, occurrence: 1
   depth: 32, occurrence: 1
   depth: 37, occurrence: 1

XXX total number of pointers: 204

XXX times a variable address is taken: 215
XXX times a pointer is dereferenced on RHS: 62
breakdown:
   depth: 1, occurrence: 49
   depth: 2, occurrence: 13
XXX times a pointer is dereferenced on LHS: 109
breakdown:
   depth: 1, occurrence: 102
   depth: 2, occurrence: 7
XXX times a pointer is compared with null: 15
XXX times a pointer is compared with address of another variable: 1
XXX times a pointer is compared with another pointer: 5
XXX times a pointer is qualified to be dereferenced: 3101

XXX max dereference level: 2
breakdown:
   level: 0, occurrence: 0
   level: 1, occurrence: 471
   level: 2, occurrence: 88
XXX number of pointers point to pointers: 36
XXX number of pointers point to scalars: 168
XXX number of pointers point to structs: 0
XXX percent of pointers has null in alias set: 25.5
XXX average alias set size: 1.21

XXX times a non-volatile is read: 574
XXX times a non-volatile is write: 346
XXX times a volatile is read: 36
XXX    times read thru a pointer: 0
XXX times a volatile is write: 10
XXX    times written thru a pointer: 0
XXX times a volatile is available for access: 546
XXX percentage of non-volatile access: 95.2

XXX forward jumps: 1
XXX backward jumps: 4

XXX stmts: 126
XXX max block depth: 3
breakdown:
   depth: 0, occurrence: 21
   depth: 1, occurrence: 25
   depth: 2, occurrence: 38
   depth: 3, occurrence: 42

XXX percentage a fresh-made variable is used: 14.4
XXX percentage an existing variable is used: 85.6
********************* end of statistics **********************/

