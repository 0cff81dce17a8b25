; unsigned long changed_registers(void (*fn)(void)): calls fn with known values in every
; register a called function must keep (r2 ... r17, r28, r29) and returns a mask of the ones
; it did not keep: bit 0 for r2 ... bit 15 for r17, bit 16 for r28, bit 17 for r29, and
; bit 18 when the stack pointer is not where it was.
	.text
	.global changed_registers
changed_registers:
	.irp n, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 28, 29
	push r\n
	.endr
	in r26, 0x3d
	in r27, 0x3e
	sts stack_before, r26
	sts stack_before+1, r27
	movw r30, r24
	.irp n, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 28, 29
	ldi r26, 0x50 + \n
	mov r\n, r26
	.endr
#if defined(__AVR_HAVE_EIJMP_EICALL__)
	eicall
#else
	icall
#endif
	clr r22
	clr r23
	clr r24
	clr r25
	.irp n, 2, 3, 4, 5, 6, 7, 8, 9
	ldi r26, 0x50 + \n
	cpse r\n, r26
	ori r22, 1 << (\n - 2)
	.endr
	.irp n, 10, 11, 12, 13, 14, 15, 16, 17
	ldi r26, 0x50 + \n
	cpse r\n, r26
	ori r23, 1 << (\n - 10)
	.endr
	ldi r26, 0x50 + 28
	cpse r28, r26
	ori r24, 1
	ldi r26, 0x50 + 29
	cpse r29, r26
	ori r24, 2
	in r26, 0x3d
	in r27, 0x3e
	lds r30, stack_before
	lds r31, stack_before+1
	cp r26, r30
	cpc r27, r31
	breq 1f
	ori r24, 4
1:
	.irp n, 29, 28, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2
	pop r\n
	.endr
	ret

	.section .bss
stack_before:
	.zero 2
