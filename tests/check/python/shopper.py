import sys

from single import div

a, b = map(int, sys.stdin.read().split()[:2])
t = 100 * a + b
q = div(t, 106)
r = t - 106 * q
print(q, r)
