/* run_helper: calls an arithmetic helper with every register but the stack pointer taken from
   a register image, and stores every register back into the image afterwards, so that the
   caller can check both the results and that the helper left all other registers alone.

   void run_helper(void (*helper)(void), uint8_t image[32]);

   The image's r1 must be zero, as every helper expects. */
#include <avr/io.h>

	.text
	.global run_helper
	.type run_helper, @function
run_helper:
	push r2
	push r3
	push r4
	push r5
	push r6
	push r7
	push r8
	push r9
	push r10
	push r11
	push r12
	push r13
	push r14
	push r15
	push r16
	push r17
	push r28
	push r29
	push r22                /* the image, for after the call */
	push r23
	ldi r18, pm_lo8(1f)     /* where the helper returns to */
	push r18
	ldi r18, pm_hi8(1f)
	push r18
#if defined(__AVR_3_BYTE_PC__)
	ldi r18, pm_hh8(1f)
	push r18
#endif
	push r24                /* the helper, entered by the "ret" below */
	push r25
#if defined(__AVR_3_BYTE_PC__)
	push r1
#endif
	mov r26, r22
	mov r27, r23
	adiw r26, 26
	ld r0, X+               /* r26 and r27 of the image come last, from the stack */
	push r0
	ld r0, X
	push r0
	sbiw r26, 27
	ld r0, X+
	ld r1, X+
	ld r2, X+
	ld r3, X+
	ld r4, X+
	ld r5, X+
	ld r6, X+
	ld r7, X+
	ld r8, X+
	ld r9, X+
	ld r10, X+
	ld r11, X+
	ld r12, X+
	ld r13, X+
	ld r14, X+
	ld r15, X+
	ld r16, X+
	ld r17, X+
	ld r18, X+
	ld r19, X+
	ld r20, X+
	ld r21, X+
	ld r22, X+
	ld r23, X+
	ld r24, X+
	ld r25, X+
	adiw r26, 2
	ld r28, X+
	ld r29, X+
	ld r30, X+
	ld r31, X+
	pop r27
	pop r26
	ret
1:	push r29
	push r28
	push r27
	push r26
	in r28, _SFR_IO_ADDR(SPL)
#if defined(SPH)
	in r29, _SFR_IO_ADDR(SPH)
#else
	clr r29
#endif
	ldd r26, Y+6            /* the image */
	ldd r27, Y+5
	st X+, r0
	st X+, r1
	st X+, r2
	st X+, r3
	st X+, r4
	st X+, r5
	st X+, r6
	st X+, r7
	st X+, r8
	st X+, r9
	st X+, r10
	st X+, r11
	st X+, r12
	st X+, r13
	st X+, r14
	st X+, r15
	st X+, r16
	st X+, r17
	st X+, r18
	st X+, r19
	st X+, r20
	st X+, r21
	st X+, r22
	st X+, r23
	st X+, r24
	st X+, r25
	ldd r0, Y+1
	st X+, r0
	ldd r0, Y+2
	st X+, r0
	ldd r0, Y+3
	st X+, r0
	ldd r0, Y+4
	st X+, r0
	st X+, r30
	st X+, r31
	pop r0
	pop r0
	pop r0
	pop r0
	pop r0
	pop r0
	clr r1
	pop r29
	pop r28
	pop r17
	pop r16
	pop r15
	pop r14
	pop r13
	pop r12
	pop r11
	pop r10
	pop r9
	pop r8
	pop r7
	pop r6
	pop r5
	pop r4
	pop r3
	pop r2
	ret
	.size run_helper, . - run_helper
