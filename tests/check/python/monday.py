import sys

from single import div

last, first = map(int, sys.stdin.read().split()[:2])
print(div(last - first, 7) + 1 if first <= last else 0)
