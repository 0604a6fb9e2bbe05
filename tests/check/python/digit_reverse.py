import sys

from single import div, rem

n = int(sys.stdin.read().split()[0])
total = 0
for i in range(5, -1, -1):
    d = div(n, 10 ** i)
    total = total + d * 10 ** (5 - i)
    n = rem(n, 10 ** i)
    print('%d | %d' % (n, total))
print('%d ' % total)
