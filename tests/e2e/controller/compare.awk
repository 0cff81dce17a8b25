# Compares the firmware's output (first file) with the host build's (second), line by line.
# Words must be equal, except numbers with a fraction: those may differ by two units of their
# last printed digit (the C libraries' sin, exp and log are not all correctly rounded, and
# printf rounds independently). Prints each difference; exits 1 if there is any.
function is_decimal(s) { return s ~ /^[-+]?[0-9]+\.[0-9]+%?$/ }
function abs(v) { return v < 0 ? -v : v }
function decimals(s,    f) {
  f = substr(s, index(s, ".") + 1)
  sub(/%$/, "", f)
  return length(f)
}
function close_enough(a, b,    na, nb, ta, tb, k, x, y, unit) {
  na = split(a, ta, " ")
  nb = split(b, tb, " ")
  if (na != nb)
    return 0
  for (k = 1; k <= na; k++) {
    if (ta[k] == tb[k])
      continue
    if (!is_decimal(ta[k]) || !is_decimal(tb[k]) || decimals(ta[k]) != decimals(tb[k]))
      return 0
    x = ta[k] + 0
    y = tb[k] + 0
    unit = 10 ^ -decimals(tb[k])
    if (abs(x - y) > 2 * unit + 1e-6 * abs(y))
      return 0
  }
  return 1
}
NR == FNR {
  dev[++nd] = $0
  next
}
{ host[++nh] = $0 }
END {
  bad = 0
  n = nd > nh ? nd : nh
  for (i = 1; i <= n && bad < 10; i++) {
    if (dev[i] == host[i] || close_enough(dev[i], host[i]))
      continue
    printf "line %d differs:\n  device: %s\n  host:   %s\n", i, dev[i], host[i]
    bad++
  }
  if (nd != nh) {
    printf "the device printed %d lines, the host %d\n", nd, nh
    bad++
  }
  exit bad != 0
}
