import sys

from single import div

a, b = map(int, sys.stdin.read().split()[:2])
print(div((a + b) * (b - a + 1), 2) if a <= b else 0)
