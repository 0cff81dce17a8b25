; The operand syntax of hand-written AVR assembly: unary operators and byte operators
; anywhere in an expression, register numbers written as constant expressions, register
; names standing for symbols where an address or number is expected, listing controls.
	.nolist
#include <avr/io.h>
	.list

	.text
; void asm_constants(unsigned char *out): stores what a row of immediate operands make.
	.global asm_constants
asm_constants:
	movw r30, r24
	ldi r20, 0xff
	andi r20, ~0x80			; 0x7f
	st Z+, r20
	ldi r20, 0
	ori r20, ~(1<<3) & 0xf0		; 0xf0
	st Z+, r20
	ldi r20, !0			; 0x01
	st Z+, r20
	ldi r20, -(1)			; 0xff
	st Z+, r20
	ldi r20, lo8(-2)		; 0xfe
	st Z+, r20
	ldi r20, -lo8(5)		; 0xfb
	st Z+, r20
	ldi r20, ~hi8(0x1234)		; 0xed
	st Z+, r20
	ldi r20, lo8(0x1234)+1		; 0x35
	st Z+, r20
	ldi r20, 10
	subi r20, ~0			; 10 - (-1) = 0x0b
	st Z+, r20
	cpi r20, ~0xf4			; 0x0b: equal
	brne 1f
	ldi r20, 0x42
1:	st Z+, r20			; 0x42
	mov r20, __zero_reg__		; 0x00
	st Z+, r20
	ldi 16+4, 7			; r20 = 0x07
	st Z+, r20
	ret

; unsigned char asm_symbols(void): increments the C variable x; 0x55 when the C variable r2
; holds 5, else 0. The branch targets are labels named like registers.
	.global asm_symbols
asm_symbols:
	lds r24, x
	inc r24
	sts x, r24
	lds r24, r2
	cpi r24, 5
	breq z
	ldi r24, 0
	rjmp y
z:	ldi r24, 0x55
y:	ret
asm_symbols_end:

	.data
	.global asm_table
asm_table:
	.byte ~1, !0, -(2), lo8(~0x80), hi8(0x1234+0x100)
	.word asm_symbols_end - asm_symbols
