# Turns a session of command lines into a VCD file that simavr plays into the receiver of
# UART 0 (signal "uar0_0": the UART's input IRQ), one byte every 100 us, with GAP_MS between
# lines. A line "@wait MS" adds a pause. The file ends 3 s after the last byte, which also ends
# the simulation if the firmware has not stopped by itself.
BEGIN {
  for (i = 1; i < 256; i++)
    ord[sprintf("%c", i)] = i
  t = 50000  # the firmware is up after 50 ms
  print "$timescale 1us $end"
  print "$var wire 8 ! uar0_0 $end"
  print "$enddefinitions $end"
}
function bits(v,    s, k) {
  s = ""
  for (k = 0; k < 8; k++) {
    s = (v % 2) s
    v = int(v / 2)
  }
  return s
}
/^@wait / {
  t += $2 * 1000
  next
}
{
  line = $0 "\n"
  for (i = 1; i <= length(line); i++) {
    printf "#%d\nb%s !\n", t, bits(ord[substr(line, i, 1)])
    t += 100
  }
  t += GAP_MS * 1000
}
END {
  printf "#%d\nb0 !\n", t + 3000000
}
