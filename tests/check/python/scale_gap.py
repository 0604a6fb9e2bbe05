import sys

from single import f

words = sys.stdin.read().split()
n = int(words[0])
x = f(float(words[1]))
s = int(f(f(n) * x))  # toward zero
print(abs(s - n))
