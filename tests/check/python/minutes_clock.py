import sys

from single import div, rem

m = int(sys.stdin.read().split()[0])
if m < 0:
    m = rem(m, 1440) + 1440
h = rem(div(m, 60), 24)
mm = rem(m - 60 * h, 60)
print('%02d:%02d' % (h, mm))
