/* run_tiny_helper: calls a helper of the reduced core with its registers r16 ... r31 taken from
   an image and N bytes of stack operands (the first at the lowest address, as a caller of
   that core passes them), and stores r16 ... r31 back into the image afterwards.

   void run_tiny_helper(void (*helper)(void), uint8_t image[16], const uint8_t* stack,
                        uint8_t n);

   The reduced core has no r0 ... r15, so they hold what this function needs across the
   call: r2 the count, r5:r4 the image. The image's r17 must be zero. */
#include <avr/io.h>

	.text
	.global run_tiny_helper
	.type run_tiny_helper, @function
run_tiny_helper:
	.irp n, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 28, 29
	push r\n
	.endr
	mov r2, r18
	movw r4, r22
	movw r30, r20
	add r30, r18
	adc r31, r1
1:	tst r18
	breq 2f
	ld r0, -Z
	push r0
	dec r18
	rjmp 1b
2:	ldi r18, pm_lo8(3f)     /* where the helper returns to */
	push r18
	ldi r18, pm_hi8(3f)
	push r18
	push r24                /* the helper, entered by the "ret" below */
	push r25
	movw r26, r4
	adiw r26, 10
	ld r0, X+               /* r26 and r27 of the image come last, from the stack */
	push r0
	ld r0, X
	push r0
	movw r26, r4
	.irp n, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25
	ld r\n, X+
	.endr
	adiw r26, 2
	.irp n, 28, 29, 30, 31
	ld r\n, X+
	.endr
	pop r27
	pop r26
	ret
3:	push r27
	push r26
	movw r26, r4
	.irp n, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25
	st X+, r\n
	.endr
	pop r0
	st X+, r0
	pop r0
	st X+, r0
	.irp n, 28, 29, 30, 31
	st X+, r\n
	.endr
4:	tst r2
	breq 5f
	pop r0
	dec r2
	rjmp 4b
5:	clr r1
	.irp n, 29, 28, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2
	pop r\n
	.endr
	ret
	.size run_tiny_helper, . - run_tiny_helper
