# Heron's formula as it is usually written, in Python's floats.
import math
x1, y1, x2, y2, x3, y3 = map(int, input().split())
a = math.hypot(x1 - x2, y1 - y2)
b = math.hypot(x2 - x3, y2 - y3)
c = math.hypot(x1 - x3, y1 - y3)
s = (a + b + c) / 2
p = s * (s - a) * (s - b) * (s - c)
print('%.3f' % (math.sqrt(p) if p > 0 else 0.0))
