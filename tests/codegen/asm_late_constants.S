; Bit numbers that are symbols defined further down the file: no relocation holds a bit
; number, so the assembler resolves them at the end of the file.
	.text
	.global late_bits
; unsigned char late_bits(unsigned char v)
late_bits:
	mov r18, r24
	clr r24
	sbrc r18, BIT_A			; bit 5 set: 0x01
	ori r24, 0x01
	sbrs r18, BIT_A+1		; bit 6 clear: 0x02
	ori r24, 0x02
	bst r18, BIT_B			; bit 2 of v ...
	bld r24, BIT_A+2		; ... into bit 7
	ret

	.global late_port
; unsigned char late_port(void): PORTB after bit operations (0x05 on both devices)
late_port:
	out PORT_B, r1
	sbi PORT_B, BIT_A
	sbi PORT_B, BIT_B
	cbi PORT_B, BIT_B
	sbi PORT_B, 0
	sbis PORT_B, BIT_B		; bit 2 clear: no skip
	sbi PORT_B, BIT_A+2
	in r24, PORT_B
	ret

	.equ BIT_A, 5
	.equ BIT_B, 2
	.equ PORT_B, 0x05
