import sys

x1, y1, x2, y2 = map(int, sys.stdin.read().split()[:4])
print(y2, x2, y1, x1)
