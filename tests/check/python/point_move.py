import sys

x, y, dx, dy = map(int, sys.stdin.read().split()[:4])
print(x + dx, y + dy)
