"""Single precision and integer division toward zero in Python, as the manual pages' OTHER
LANGUAGES section tells them: the solutions beside this file import it."""
import struct


def f(x):
    """x rounded to the nearest single-precision float. An operation on floats computed in
    double and rounded once with f is exactly the float result."""
    return struct.unpack('f', struct.pack('f', x))[0]


def div(a, b):
    """a / b truncated toward zero, as C divides; exact for 32-bit numbers."""
    return int(a / b)


def rem(a, b):
    """The remainder of div: it has the sign of a, as C's %."""
    return a - b * div(a, b)
