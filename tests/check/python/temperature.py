import sys

from single import f

tc = int(sys.stdin.read().split()[0])
tf = f(f(f(f(tc) * 9) / 5) + 32)
print('%.2f' % tf)
whole_f = int(tf)  # toward zero
tc2 = f(f(f(f(whole_f) - 32) * 5) / 9)
print('%.2f' % tc2)
