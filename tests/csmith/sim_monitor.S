; What the differential test watches in every program it runs, written in assembly so that it
; does not depend on the code generator under test (the interrupt saves all it changes):
; - A limit on simulated time, independent of the host's speed and load: Timer1 counts the CPU
;   clock / 1024 from the start; its overflow interrupt (every 2^26 cycles, 4.19 s at 16 MHz)
;   counts up to TIME_LIMIT_OVERFLOWS, then prints "time limit" on USART0 and stops the
;   simulator (sleep with interrupts off). time_limit_elapsed() returns the cycles / 1024
;   since the start.
; - The stack's depth: all RAM above the static data is filled with a pattern before main;
;   stack_untouched() returns how many bytes of it above the static data were never written,
;   0 when the stack reached into the static data.
#include <avr/io.h>

#ifndef TIME_LIMIT_OVERFLOWS
#define TIME_LIMIT_OVERFLOWS 1
#endif
#define STACK_PATTERN 0xa5

  .global __do_clear_bss
  .section .bss
time_limit_overflows:
  .byte 0

  ; After the C library's start-up (.init4 copies .data and clears .bss), before main.
  ; Fill the RAM from the end of the static data to the end of RAM (nothing is on the stack
  ; yet), then start the timer.
  .section .init7,"ax",@progbits
  ldi r30, lo8(__heap_start)
  ldi r31, hi8(__heap_start)
  ldi r24, STACK_PATTERN
  ldi r26, lo8(RAMEND + 1)
  ldi r27, hi8(RAMEND + 1)
5:
  st Z+, r24
  cp r30, r26
  cpc r31, r27
  brne 5b
  ldi r24, _BV(CS12) | _BV(CS10)
  sts _SFR_MEM_ADDR(TCCR1B), r24
  ldi r24, _BV(TOIE1)
  sts _SFR_MEM_ADDR(TIMSK1), r24
  sei

  .section .progmem.time_limit,"a",@progbits
time_limit_message:
  .asciz "time limit\r\n"

  .text
  .global TIMER1_OVF_vect
  .type TIMER1_OVF_vect, @function
TIMER1_OVF_vect:
  push r24
  in r24, _SFR_IO_ADDR(SREG)
  push r24
  lds r24, time_limit_overflows
  inc r24
  sts time_limit_overflows, r24
  cpi r24, TIME_LIMIT_OVERFLOWS
  brsh 1f
  pop r24
  out _SFR_IO_ADDR(SREG), r24
  pop r24
  reti
1:
  ldi r30, lo8(time_limit_message)
  ldi r31, hi8(time_limit_message)
2:
  lpm r24, Z+
  tst r24
  breq 4f
3:
  lds r25, _SFR_MEM_ADDR(UCSR0A)
  sbrs r25, UDRE0
  rjmp 3b
  sts _SFR_MEM_ADDR(UDR0), r24
  rjmp 2b
4:
  lds r25, _SFR_MEM_ADDR(UCSR0A)
  sbrs r25, TXC0
  rjmp 4b
  ; cli is in force inside the interrupt
  ldi r24, _BV(SE)
  out _SFR_IO_ADDR(SMCR), r24
  sleep
  .size TIMER1_OVF_vect, . - TIMER1_OVF_vect

  .global time_limit_elapsed
  .type time_limit_elapsed, @function
time_limit_elapsed:
  in r0, _SFR_IO_ADDR(SREG)
  cli
  lds r22, _SFR_MEM_ADDR(TCNT1L)
  lds r23, _SFR_MEM_ADDR(TCNT1H)
  lds r24, time_limit_overflows
  ; an overflow that is pending but not yet counted
  sbic _SFR_IO_ADDR(TIFR1), TOV1
  inc r24
  out _SFR_IO_ADDR(SREG), r0
  clr r25
  ret
  .size time_limit_elapsed, . - time_limit_elapsed

  .text
  .global stack_untouched
  .type stack_untouched, @function
stack_untouched:
  ldi r30, lo8(__heap_start)
  ldi r31, hi8(__heap_start)
  ldi r24, 0
  ldi r25, 0
6:
  ld r0, Z+
  ldi r26, STACK_PATTERN
  cp r0, r26
  brne 7f
  adiw r24, 1
  rjmp 6b
7:
  ret
  .size stack_untouched, . - stack_untouched
