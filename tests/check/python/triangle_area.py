import math
import sys

from single import f


def dist(x1, y1, x2, y2):
    dx = abs(x1 - x2)
    dy = abs(y1 - y2)
    fx = f(dx)
    fy = f(dy)
    q = f(f(fx * fx) + f(fy * fy))
    return f(math.sqrt(q))


x1, y1, x2, y2, x3, y3 = map(int, sys.stdin.read().split()[:6])
ab = dist(x1, y1, x2, y2)
bc = dist(x2, y2, x3, y3)
ac = dist(x1, y1, x3, y3)
s = f(f(f(ab + bc) + ac) / 2)
p = f(f(s - ab) * s)
p = f(p * f(s - bc))
p = f(f(s - ac) * p)
area = f(math.sqrt(p)) if p > 0 else 0.0
print('%.3f' % area)
